#pragma once

#include "actioneditorbase.h"

#include "devicemodel/section__action_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace Ui {
class widget_action__send_message_to_lumaq_logger_settings;
}

// Type 12: a text sent to up to four logger destinations (address and listen port each).
class widget_action__send_message_to_lumaq_logger_settings : public ActionEditorBase
{
    Q_OBJECT

public:
    explicit widget_action__send_message_to_lumaq_logger_settings(QWidget* parent = nullptr);
    ~widget_action__send_message_to_lumaq_logger_settings() override;

    void SetWidgetParameters(action_settings__send_message_to_lumaq_logger_typedef* edited,
                             action_settings__send_message_to_lumaq_logger_typedef* device);

public slots:
    // Checks every value and stores the good ones.
    void OnTextBoxParameterChanged(QString Text);
    // Brings every destination in line with its check box.
    void OnCheckBoxParameter_Changed(bool checked);

private:
    struct Destination
    {
        QCheckBox* enable;
        QLineEdit* ip;
        QLineEdit* port;
        QLabel* warning;
    };

    void CheckParametersChanged();
    void showDestination(int k, bool enabled, const QString& ip, const QString& port);

    Ui::widget_action__send_message_to_lumaq_logger_settings* ui;
    action_settings__send_message_to_lumaq_logger_typedef* m_edited = nullptr;
    const action_settings__send_message_to_lumaq_logger_typedef* m_device = nullptr;
    Destination m_destinations[4] = {};
    bool m_textInvalid = false;
    bool m_destinationInvalid[4] = {};
};
