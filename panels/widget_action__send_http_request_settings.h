#pragma once

#include "actioneditorbase.h"

#include "devicemodel/section__action_settings.h"

class ComboField;

namespace Ui {
class widget_action__send_http_request_settings;
}

// Type 19: one HTTP request (method, URL, optional credentials, description and body) the device
// sends when the slot's event occurs. Credentials never reach the debug output.
class widget_action__send_http_request_settings : public ActionEditorBase
{
    Q_OBJECT

public:
    explicit widget_action__send_http_request_settings(QWidget* parent = nullptr);
    ~widget_action__send_http_request_settings() override;

    void SetWidgetParameters(action_settings__send_http_request_typedef* edited,
                             action_settings__send_http_request_typedef* device);

    // The longest body, with its line breaks as CR LF.
    static constexpr int MaxBodyLength = 190;

public slots:
    void OnRequestBodyTextChanged();
    // Checks the URL and stores every text.
    void OnTextBoxParameterChanged(QString);
    void OnCheckBoxParameter_Changed(bool);
    // The installer picked a method (the field has already stored it).
    void OnComboBoxParameter_CurrentIndexChanged(int);

private:
    void CheckParametersChanged();
    void showCredentials(bool visible);
    void showBody(bool visible);
    void storeBody();

    Ui::widget_action__send_http_request_settings* ui;
    ComboField* m_method = nullptr;
    action_settings__send_http_request_typedef* m_edited = nullptr;
    const action_settings__send_http_request_typedef* m_device = nullptr;
    bool m_urlNotValid = false;
};
