/*
 * Declares the TZ8135 camera recall editor, which adds only its form and a typed setter to the
 * shared number-choice editor.
 */
#pragma once

#include "numberchoiceactioneditor.h"

#include "devicemodel/section__action_settings.h"

namespace Ui {
class widget_action__start_camera_recall_tz8135_settings;
}

class widget_action__start_camera_recall_tz8135_settings : public NumberChoiceActionEditor
{
    Q_OBJECT

public:
    explicit widget_action__start_camera_recall_tz8135_settings(QWidget* parent = nullptr);
    ~widget_action__start_camera_recall_tz8135_settings() override;

    /* Both pointers have to be valid, since the fields are reached without a null check. */
    void SetWidgetParmeters(action_settings__start_camera_recall_tz8135_typedef* edited,
                            action_settings__start_camera_recall_tz8135_typedef* device);

private:
    Ui::widget_action__start_camera_recall_tz8135_settings* ui;
};
