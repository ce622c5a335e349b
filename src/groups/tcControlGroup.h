// tcControlGroup: the glue between named skin objects and the console: binds a table of object names
// on the bench, turns operator actions into parameter changes (source 2) or signals, and pushes model
// changes, meter blocks and status back into the objects. The Main, Preset and Tweak groups derive from it.
#pragma once

#include "groups/tcGroupEnv.h"
#include "skin/tcBenchGroup.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class SETTINGS;
class tcAPBench;
class tcGuiObject;
struct tcContainerRecord;

// One row of a group's name table; a table ends with control id 0.
struct tcNameEntry
{
    int control_id;
    const char* name;
};

// A check box bound to a processor flag, or (parameter id 0) to a global flag. Tables end with object id -1.
struct tcFlagBinding
{
    int32_t object_id;
    uint16_t param_id;
    uint16_t global_id;
};

// A combo bound to a parameter: a stepper showing the current text (shows_text), or an index list.
struct tcChoiceBinding
{
    int32_t object_id;
    uint16_t param_id;
    int32_t shows_text;
    const char* units;
};

// A knob or slider holding the raw value, and a display (or 0) showing the current text.
struct tcValueBinding
{
    int32_t control_id;
    int32_t display_id;
    uint16_t param_id;
    const char* units;
};

class tcControlGroup : public QObject, public tcBenchGroup
{
    Q_OBJECT
public:
    // Binds the name table on the bench (see bind_table); the group starts inactive.
    tcControlGroup(tcAPBench* bench, const tcNameEntry* names, const tcGroupEnv& env);
    ~tcControlGroup() override;

    // The bench's side (tcBenchGroup).
    void set_active(bool on) override;
    bool is_active() const override { return m_active; }
    void refresh_all() override = 0;
    void param_changed(int id, int processor) override;
    void global_changed(int id) override;
    void meters_idle() override {}
    void meter_data(const uint8_t*) override {}
    void paint_group(QPainter* p, const QRect& r) override;

    virtual void active_changed() {}
    virtual void set_value(int object_id, int raw);
    virtual void set_flag(int object_id, int value);
    virtual void refresh_flags();
    virtual void refresh_choices();
    virtual void refresh_values();

    // Operator actions, reached through the callbacks installed at binding.
    virtual void on_click(int) {}
    virtual void on_value(int object_id, int value) { set_value(object_id, value); }
    virtual void on_step(int object_id, int step);
    virtual void on_entry(int object_id, const char* text);
    virtual void on_check(int object_id, bool on) { set_flag(object_id, on ? 1 : 0); }
    virtual void on_choice(int, int) {}
    virtual void on_display_entry(int object_id, const char* text);
    virtual void on_double_click(int) {}

    // Whether an edit of the control with this id changes a parameter of the unit (a knob, slider, display,
    // combo or check box bound to one).
    virtual bool changes_unit_values(int control_id) const;

    // The bound object with this control id and type code; none when the first entry with the id has
    // another type (or there is none).
    tcGuiObject* find_bound(int control_id, int type_code) const;
    // The first bound object with this control id, whatever its type.
    tcGuiObject* find_bound(int control_id) const;
    // Text of a bound label, display, combo (its user text), lamp or radio item.
    void set_object_text(int control_id, const QString& text);
    // Alarm state (0 normal, 1 error, 2 warning) or marquee of a bound display.
    void set_display_alarm(int control_id, int state);
    void set_display_auto(int control_id, bool on);
    // Shows or hides every member of the bound container with this id that the bench still has.
    void set_container_visible(int control_id, bool on);

    struct Bound
    {
        int control_id;
        QString name;
        tcGuiObject* object; // an object of the bench
    };
    struct BoundContainer
    {
        int control_id;
        QString name;
    };
    const std::vector<Bound>& bound() const { return m_bound; }
    const std::vector<BoundContainer>& containers() const { return m_containers; }
    tcAPBench* bench() const { return m_bench; }
    const tcGroupEnv& env() const { return m_env; }
    // The live set of the selected processor, looked up afresh for every action; none without live sets.
    SETTINGS* live_set() const;
    int selected_processor() const;

signals:
    void sig_exit_app();
    void sig_minimize();
    void sig_about();
    void sig_pset_save();
    void sig_pset_take();
    void sig_pset_dlg();
    void sig_device_dlg();
    void sig_online();
    void sig_diff_current();
    void sig_password();
    void sig_password_type(int type);
    void sig_fppasswd();
    void sig_gui_access();
    void sig_gui_lock();
    void sig_choose_skin();
    void sig_event_dlg();
    void sig_time_set();
    void sig_ptree_change();
    void sig_set_analysis(int type, int dirty_src);
    void sig_set_analysis_chain(int chain, int dirty_src);
    void sig_set_GR_chain(int chain, int dirty_src);
    void sig_show_analysis();

protected:
    void set_bindings(const tcFlagBinding* flags, const tcChoiceBinding* choices,
                      const tcValueBinding* values);
    const tcValueBinding* value_binding(int object_id) const; // by control id or display id
    const tcChoiceBinding* choice_binding(int object_id) const;
    const tcFlagBinding* flag_binding(int object_id) const;
    void refresh_flag(const tcFlagBinding& b);
    void refresh_choice(const tcChoiceBinding& b);
    void refresh_value(const tcValueBinding& b, uint32_t raw);

    tcAPBench* m_bench; // the product bench that created the group; it owns the group
    bool m_active = false;
    tcGroupEnv m_env;

private:
    void bind_table(const tcNameEntry* names);
    void bind_object(int control_id, const QString& name);

    const tcNameEntry* m_names;
    std::vector<Bound> m_bound;
    std::vector<BoundContainer> m_containers;
    const tcFlagBinding* m_flags;
    const tcChoiceBinding* m_choices;
    const tcValueBinding* m_values;
};
