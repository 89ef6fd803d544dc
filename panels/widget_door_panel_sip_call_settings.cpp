#include "widget_door_panel_sip_call_settings.h"

#include "firmwaregates.h"
#include "loadguard.h"
#include "panelmessages.h"

#include "registry/genlib_address.h"

#include <QComboBox>
#include <QDebug>
#include <QLineEdit>

namespace {

enum Feature
{
    SipClient
};

const char kStyleSheet[] =
    "QLabel { font: italic 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
    "QLabel#lblRtspRtpLocalPort__Warnings, QLabel#lblRtspKeepAliveTimeoutInSeconds__Warnings, "
    "QLabel#lblRtspListenPort__Warnings { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(255, 0, 0); }\n"
    "QGroupBox { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(0, 94, 184); }\n"
    "QComboBox, QLineEdit { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }";

} // namespace

widget_door_panel_sip_call_settings::widget_door_panel_sip_call_settings(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("widget_door_panel_sip_call_settings"));
    setWindowTitle(QStringLiteral("Form"));
    resize(181, 50);
    setStyleSheet(QLatin1String(kStyleSheet));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cmbSipCallType"));
    m_type->setGeometry(0, 0, 181, 20);
    m_type->addItems({tr("Sip Call Disabled"), tr("Call SIP ID:"), tr("Direct IP SIP Call:")});
    m_type->setCurrentIndex(0);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtSip_IdOrIp_ToCall"));
    m_text->setGeometry(0, 30, 181, 20);
    m_text->setMaxLength(TextMaxLength);
    m_text->setPlaceholderText(QString());
    m_text->hide();
    m_gates =
        new FirmwareGates(this, {{SipClient, {}, {m_type, m_text}, tr("Requires the SIP client enabled")}});
    m_gates->setOpen(SipClient, false);
    // Only the installer's picks and typing count; what UpdateWidget shows reports nothing.
    connect(m_type, QOverload<int>::of(&QComboBox::activated), this,
            &widget_door_panel_sip_call_settings::OnComboBoxParameter_CurrentIndexChanged);
    connect(m_text, &QLineEdit::textEdited, this,
            &widget_door_panel_sip_call_settings::OnTextBoxParameterChanged);
}

widget_door_panel_sip_call_settings::~widget_door_panel_sip_call_settings() = default;

void widget_door_panel_sip_call_settings::UpdateWidget(bool sipClientEnabled, bool directIpCallSupported,
                                                       int elementIndex, unsigned char callType,
                                                       const QString& text)
{
    qDebug() << "widget_door_panel_sip_call_settings::UpdateWidget";
    if (elementIndex == -1) {
        m_type->hide();
        m_text->hide();
        return;
    }
    m_type->show();
    m_sipClientEnabled = sipClientEnabled;
    m_directIpCallSupported = directIpCallSupported;
    m_elementIndex = elementIndex;
    m_callType = callType;
    m_gates->setOpen(SipClient, sipClientEnabled);
    LoadGuard guard{m_type, m_text};
    const int shown = sipClientEnabled && callType <= DirectIp ? int(callType) : int(NoCall);
    showType(shown, true);
    if (shown != NoCall)
        m_text->setText(text);
}

void widget_door_panel_sip_call_settings::showType(int index, bool clearText)
{
    m_shownType = index;
    m_type->setCurrentIndex(index);
    m_text->setPlaceholderText(index == SipId      ? tr("SIP ID")
                               : index == DirectIp ? tr("IP / IP:PORT")
                                                   : QString());
    m_text->setVisible(index != NoCall);
    if (clearText)
        m_text->clear();
}

void widget_door_panel_sip_call_settings::OnComboBoxParameter_CurrentIndexChanged(int index)
{
    if (index == DirectIp && !m_directIpCallSupported) {
        m_gates->refuseChoice();
        LoadGuard guard{m_type, m_text};
        showType(NoCall, false);
        emit ButtonOrApt__SipCall_ParametersChanged(NoCall, QString());
        return;
    }
    if (index == m_shownType && index != NoCall)
        return; // the same choice again keeps what is typed
    const LoadGuard guard{m_text};
    showType(index, index != NoCall);
    if (index == NoCall)
        emit ButtonOrApt__SipCall_ParametersChanged(NoCall, QString());
}

void widget_door_panel_sip_call_settings::reportSipId(const QString& text)
{
    // Any non-empty ID is a call: the owner's setter stores a character the device cannot hold as "?".
    if (!text.isEmpty())
        emit ButtonOrApt__SipCall_ParametersChanged(SipId, text);
    else
        emit ButtonOrApt__SipCall_ParametersChanged(NoCall, QString());
}

void widget_door_panel_sip_call_settings::OnTextBoxParameterChanged()
{
    const QString text = m_text->text();
    switch (m_type->currentIndex()) {
    case SipId:
        if (text.size() > SipIdRoom) {
            // More than the stored field holds: the extra is refused and said, never cut unseen.
            const QString kept = text.left(SipIdRoom);
            m_text->setText(kept);
            reportSipId(kept);
            const QString why = tr("The SIP ID to call can be at most 30 characters long");
            PanelMessages::showMessageBox(this, why, 2);
            return;
        }
        reportSipId(text);
        break;
    case DirectIp: {
        unsigned char ip[4];
        unsigned short port = 5060;
        if (!text.isEmpty() && GENLIB__ParseIpAddressAndPort(text, ip, &port))
            emit ButtonOrApt__SipCall_ParametersChanged(DirectIp, text);
        else
            emit ButtonOrApt__SipCall_ParametersChanged(NoCall, QString());
        break;
    }
    default:
        break;
    }
}
