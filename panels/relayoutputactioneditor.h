#pragma once

#include "actioneditorbase.h"

#include "devicemodel/section__action_settings.h"

class ComboField;
class QComboBox;

// Types 2 and 4: output 1 or 2 of this device, or relay 1 or 2 of the current door panel. The two
// editors differ only in their form and their debug line.
class RelayOutputActionEditor : public ActionEditorBase
{
    Q_OBJECT

public:
    void SetWidgetParameters(action_settings__trig_relay_typedef* edited,
                             action_settings__trig_relay_typedef* device);

public slots:
    // The installer picked an output (the field has already stored it).
    void OnComboBoxParameter_CurrentIndexChanged(int);

protected:
    RelayOutputActionEditor(QWidget* parent, const char* changeDebugLine);
    // After setupUi.
    void bindChooser(QComboBox* chooser);

private:
    void CheckParametersChanged();

    const char* m_changeDebugLine;
    QComboBox* m_chooser = nullptr;
    ComboField* m_output = nullptr;
    action_settings__trig_relay_typedef* m_edited = nullptr;
    const action_settings__trig_relay_typedef* m_device = nullptr;
};
