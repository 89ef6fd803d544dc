/*
 * Declares the editor for calls to an IP address: it fills in the shared SIP call editor's three
 * hooks for the first field and holds the parsed address between check and store.
 */
#pragma once

#include "sipcallactioneditor.h"

#include "devicemodel/section__action_settings.h"

namespace Ui {
class widget_action__start_sip_direct_call_settings;
}

// Type 15: a SIP call straight to an address and port ("a.b.c.d" or "a.b.c.d:port").
class widget_action__start_sip_direct_call_settings : public SipCallActionEditor
{
    Q_OBJECT

public:
    explicit widget_action__start_sip_direct_call_settings(QWidget* parent = nullptr);
    ~widget_action__start_sip_direct_call_settings() override;

    void SetWidgetParameters(action_settings__start_sip_direct_call_typedef* edited,
                             action_settings__start_sip_direct_call_typedef* device);

protected:
    bool checkFirst(const QString& text) override;
    void storeFirst() override;
    bool firstDiffers() const override;

private:
    Ui::widget_action__start_sip_direct_call_settings* ui;
    action_settings__start_sip_direct_call_typedef* m_edited = nullptr;
    const action_settings__start_sip_direct_call_typedef* m_device = nullptr;
    // Filled by checkFirst together with m_port and copied to the record by storeFirst; zero until
    // the first check.
    unsigned char m_ip[4] = {};
    unsigned short m_port = 0;
};
