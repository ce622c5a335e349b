// The console's unit over its application context.
#include "core/tcConsoleUnit.h"

#include "core/tcAppContext.h"
#include "core/tcSlotStore.h"
#include "link/tcApIface.h"
#include "storage/tcConfigStore.h"

bool unit_logged_in(const tcAppContext& ctx)
{
    // After a reconnect the link is connected with a new generation, so this stays false until
    // login_generation is set for that connection; the status check adds the queued connection
    // state.
    return ctx.link && ctx.link->is_connected() && ctx.link->generation() == ctx.login_generation &&
           ctx.status.is_connected();
}

bool technician_mode_now(const tcAppContext& ctx)
{
    // Read from the store on every call; the start-up flag serves only when there is no store.
    return ctx.config ? ctx.config->get_int("FACTORY", "TECH", 0) != 0 : ctx.tech_mode;
}

bool factory_mode_now(const tcAppContext& ctx)
{
    return ctx.config ? ctx.config->get_int("FACTORY", "ZEPHAN", 0) != 0 : ctx.factory_mode;
}

tcUnitPort console_unit(tcAppContext& ctx)
{
    // The port captures the context's address, so it reads the link anew on each call.
    tcAppContext* c = &ctx;
    return tcUnitPort(
        *ctx.tables, [c] { return c->link; }, [c] { return unit_logged_in(*c); });
}

tcSlotStoreRequest paste_request(const tcAppContext& ctx, const tcPresetList& list, int first)
{
    tcSlotStoreRequest request;
    request.op = tcUnitOp::kPaste;
    request.technician = technician_mode_now(ctx);
    request.targets = consecutive_targets(list, first);
    return request;
}
