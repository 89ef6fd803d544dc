/*
 * Declares the SIP ID call editor: it fills in the three hooks the shared SIP call editor has for
 * its first field and keeps both records and the last checked text.
 */
#pragma once

#include "sipcallactioneditor.h"

#include "devicemodel/section__action_settings.h"

namespace Ui {
class widget_action__start_sip_call_settings;
}

// Type 7: call a SIP ID through the device's SIP client.
class widget_action__start_sip_call_settings : public SipCallActionEditor
{
    Q_OBJECT

public:
    explicit widget_action__start_sip_call_settings(QWidget* parent = nullptr);
    ~widget_action__start_sip_call_settings() override;

    void SetWidgetParameters(action_settings__start_sip_call_typedef* edited,
                             action_settings__start_sip_call_typedef* device);

protected:
    bool checkFirst(const QString& text) override;
    void storeFirst() override;
    bool firstDiffers() const override;

private:
    Ui::widget_action__start_sip_call_settings* ui;
    // Not owned, and null until SetWidgetParameters; storeFirst and firstDiffers dereference it
    // unchecked.
    action_settings__start_sip_call_typedef* m_edited = nullptr;
    const action_settings__start_sip_call_typedef* m_device = nullptr;
    QString m_id;
};
