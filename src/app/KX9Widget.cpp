// KX9Widget: product start-up and the map-version rule.
#include "app/KX9Widget.h"

#include "core/tcAppContext.h"
#include "groups/tcProductGroups.h"
#include "model/tcParamDesc.h"
#include "skin/tcGuiMeter.h"
#include "storage/tcSgMaps.h"

#include <QCloseEvent>

KX9Widget* g_main_widget = nullptr;

namespace {
// The channel limit handed to the meters during start-up.
constexpr int kMeterChannels = 16;
} // namespace

KX9Widget::KX9Widget(QWidget* parent) : tcApWidget(parent)
{}

KX9Widget::~KX9Widget() = default;

void KX9Widget::initialise(const QStringList& args, const QString& documents)
{
    // The main window's own start-up runs first; the map, meters, groups and skin follow on it.
    tcApWidget::initialise(args, documents);
    // A map that fails to load only warns; start-up goes on with the log's path shown to the
    // operator.
    if (m_context->load_parameter_map() != 0)
        m_prompt->warn(
            QStringLiteral("ERROR"),
            QStringLiteral("Error reading Sondrel Audio Processing Zephan map file.\nFor details see:\n") +
                m_context->parameter_map_log());
    tcGuiMeter::set_max_chans(kMeterChannels);
    tcGroupEnv env = group_env(*m_context);
    // The preset display names the shown processor's preset at once, not at the next checksum check.
    env.processor_selected = [this, noted = env.processor_selected](int processor) {
        noted(processor);
        slot_crc_check();
    };
    set_group_factory(product_group_factory(env));
    // The skin is loaded last, once the group factory is in place.
    load_configured_skin();
}

void KX9Widget::on_settings_changed(uint16_t param, int processor, int source)
{
    // Sent only for source 2 with a tweak parameter and a loaded map, and before the main window's
    // own handling of the change.
    if (source == 2 && param >= kIdFirstTweak && param <= kIdLastTweak && m_context->maps)
        emit sig_sgmap_version_update(processor, m_context->maps->map_version());
    tcApWidget::on_settings_changed(param, processor, source);
}

void KX9Widget::closeEvent(QCloseEvent* event)
{
    // The maps are released before the main window's own close handling runs.
    if (m_context)
        m_context->maps.reset();
    tcApWidget::closeEvent(event);
}
