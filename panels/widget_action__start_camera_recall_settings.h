/*
 * Declares the camera recall editor, a thin layer that adds a form and a typed SetWidgetParameters
 * to the shared target-device editor.
 */
#pragma once

#include "targetdeviceactioneditor.h"

#include "devicemodel/section__action_settings.h"

namespace Ui {
class widget_action__start_camera_recall_settings;
}

class widget_action__start_camera_recall_settings : public TargetDeviceActionEditor
{
    Q_OBJECT

public:
    explicit widget_action__start_camera_recall_settings(QWidget* parent = nullptr);
    ~widget_action__start_camera_recall_settings() override;

    // The candidates are read during the call only.
    void SetWidgetParameters(action_settings__start_camera_recall_typedef* edited,
                             action_settings__start_camera_recall_typedef* device,
                             const QVector<address_book_device_info_typedef>& candidates);

private:
    // Owned by this class: created in the constructor and deleted in the destructor.
    Ui::widget_action__start_camera_recall_settings* ui;
};
