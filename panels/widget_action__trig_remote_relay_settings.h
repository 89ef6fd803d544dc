#pragma once

#include "actiondevicechooser.h"
#include "actioneditorbase.h"

#include "devicemodel/section__action_settings.h"

#include <QVector>

namespace Ui {
class widget_action__trig_remote_relay_settings;
}

// Type 3: an output of another door panel or input/output module. The record keeps the target's
// ID, address, a copy of its description and a copy of the chosen output's name; a stored name
// the device no longer gives that output is flagged, with a button that takes the device's name.
class widget_action__trig_remote_relay_settings : public ActionEditorBase
{
    Q_OBJECT

public:
    explicit widget_action__trig_remote_relay_settings(QWidget* parent = nullptr);
    ~widget_action__trig_remote_relay_settings() override;

    // The candidates are read during the call only.
    void SetWidgetParameters(action_settings__trig_remote_relay_typedef* edited,
                             action_settings__trig_remote_relay_typedef* device,
                             const QVector<address_book_device_info_typedef>& candidates);

public slots:
    void OnComboBoxParameter_CurrentIndexChanged(int);
    void on_btnFixRelayName_clicked();

private:
    void CheckParametersChanged();
    bool matchesRecord(const ActionTargetRow& row) const;
    bool storedNameIsRight(const ActionTargetRow& row) const;
    void fillOutputs(const ActionTargetRow& row);
    void showRepair(bool visible);

    Ui::widget_action__trig_remote_relay_settings* ui;
    action_settings__trig_remote_relay_typedef* m_edited = nullptr;
    const action_settings__trig_remote_relay_typedef* m_device = nullptr;
    QVector<ActionTargetRow> m_rows; // entry i of the device chooser is row i
};
