#include "widget_ip_interface_8128_advanced_settings.h"

#include "panelstyles.h"
#include "qlineeditport.h"

#include "devicemodel/eeprom_section_ip_interface_8128_settings.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

widget_ip_interface_8128_advanced_settings::widget_ip_interface_8128_advanced_settings(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(360, 100);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(tr("ADVANCED"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    layout->addWidget(group);
    auto* caption = new QLabel(tr("UDP PORT:"), group);
    caption->setObjectName(QStringLiteral("label"));
    caption->setGeometry(20, 35, 80, 22);
    auto* placeholder = new QWidget(group);
    placeholder->setObjectName(QStringLiteral("widgetSDK8129UdpPort"));
    placeholder->setGeometry(105, 35, 70, 22);
    m_port = new QLineEditPort(PanelStyles::ValidLineEdit, PanelStyles::ErrorLineEdit, placeholder);
    m_port->setObjectName(QStringLiteral("lineEditPort"));
    connect(m_port, &QLineEditPort::value_changed, this,
            &widget_ip_interface_8128_advanced_settings::onSDK8129ProtocolPortChanged);
}

widget_ip_interface_8128_advanced_settings::~widget_ip_interface_8128_advanced_settings() = default;

void widget_ip_interface_8128_advanced_settings::SetWidgetParameters(unsigned char* blockStart)
{
    m_block = std::make_unique<eeprom_section_ip_interface_8128_settings>(blockStart);
    m_port->setText(QString::number(m_block->Get_Sdk8129ProtocolUdpPort()));
}

bool widget_ip_interface_8128_advanced_settings::IsContentChanged() const
{
    return m_block && m_block->content_changed != 0;
}

void widget_ip_interface_8128_advanced_settings::ResetContentChanged()
{
    if (m_block)
        m_block->content_changed = 0;
}

bool widget_ip_interface_8128_advanced_settings::AreParametersValid() const
{
    return m_port->isValid();
}

uint16_t widget_ip_interface_8128_advanced_settings::GetSDK8129ProtocolPort() const
{
    return m_block ? m_block->Get_Sdk8129ProtocolUdpPort() : 0;
}

void widget_ip_interface_8128_advanced_settings::onSDK8129ProtocolPortChanged()
{
    if (!m_block)
        return;
    // Stored as typed, valid or not: the dialog writes nothing while the page is not valid.
    bool ok = false;
    const uint port = m_port->text().toUInt(&ok, 10);
    const uint16_t value = ok && port <= 65535 ? uint16_t(port) : 0;
    if (value != m_block->Get_Sdk8129ProtocolUdpPort()) {
        m_block->Set_Sdk8129ProtocolUdpPort(value);
        emit value_changed();
    }
}
