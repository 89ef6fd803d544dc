/*
 * Supplies the SIP ID part of the shared SIP call editor: the fields common to SIP calls go to the
 * base as pointers, while the ID is checked, stored and compared by the three overrides here. A
 * checked text waits in m_id until storeFirst writes it to the record.
 */
#include "widget_action__start_sip_call_settings.h"

#include "actiontext.h"

#include "common/genlib_text.h"

#include "ui_widget_action__start_sip_call_settings.h"

namespace {
SipCallActionEditor::Common commonOf(action_settings__start_sip_call_typedef* r)
{
    return {&r->ActionType, r->Description, &r->ClientToUseId, &r->EnableVideo};
}
} // namespace

widget_action__start_sip_call_settings::widget_action__start_sip_call_settings(QWidget* parent)
    : SipCallActionEditor(parent, "widget_action__start_sip_call_settings::OnTextBoxParameterChanged()"),
      ui(new Ui::widget_action__start_sip_call_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy,
               {QStringLiteral("lblSipId__Warnings"), QStringLiteral("lblSipDeviceDescription__Warnings")});
    ui->txtSipIdToCall->setMaxLength(126);
    bindForm(ui->txtSipIdToCall, ui->lblSipId__Warnings, ui->txtSipDeviceDescription,
             ui->lblSipDeviceDescription__Warnings, ui->chkEnableVideo);
}

widget_action__start_sip_call_settings::~widget_action__start_sip_call_settings()
{
    delete ui;
}

void widget_action__start_sip_call_settings::SetWidgetParameters(
    action_settings__start_sip_call_typedef* edited, action_settings__start_sip_call_typedef* device)
{
    // Both are set before loadRecords, because the load can already report changes and
    // firstDiffers reads through them.
    m_edited = edited;
    m_device = device;
    loadRecords(commonOf(edited), commonOf(device), ActionText::read(edited->IdToCall));
}

bool widget_action__start_sip_call_settings::checkFirst(const QString& text)
{
    // Kept even when the text is blank; storeFirst writes the text of the last check, so a check
    // has to come before a store.
    m_id = text;
    return GENLIB__IsStringNotBlank(text);
}

void widget_action__start_sip_call_settings::storeFirst()
{
    ActionText::write(m_edited->IdToCall, m_id);
}

bool widget_action__start_sip_call_settings::firstDiffers() const
{
    return !ActionText::same(m_edited->IdToCall, m_device->IdToCall);
}
