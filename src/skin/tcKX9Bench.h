// tcKX9Bench: the product's bench: after loading it requires the "BKGRND" image, takes the skin's
// natural size from it and creates the control groups (Main, Preset, Tweak).
#pragma once

#include "skin/tcAPBench.h"

#include <functional>

class tcKX9Bench : public tcAPBench
{
public:
    explicit tcKX9Bench(const QString& skin_folder = QString());

    int read_skin() override;
    bool is_edit_blocked(int control_id) override;
    void apply_window_size() override;

    // Creates the control groups after a successful load, in the order Main, Preset, Tweak, each
    // with add_control_group. Set by the application, which knows the groups; the skin does not.
    using GroupFactory = std::function<void(tcKX9Bench& bench)>;
    void set_group_factory(GroupFactory factory) { m_group_factory = std::move(factory); }
    // The tweak edit restriction; without one no edit is blocked.
    using EditGuard = std::function<bool(int control_id)>;
    void set_edit_guard(EditGuard guard) { m_edit_guard = std::move(guard); }

private:
    GroupFactory m_group_factory;
    EditGuard m_edit_guard;
};
