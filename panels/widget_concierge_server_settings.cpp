#include "widget_concierge_server_settings.h"
#include "ui_widget_concierge_server_settings.h"

#include "panelstyles.h"
#include "qlineeditip.h"
#include "qlineeditport.h"

#include "devicemodel/eeprom_section_ip_interface_8128_settings.h"

#include <QHostAddress>

widget_concierge_server_settings::widget_concierge_server_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_concierge_server_settings)
{
    ui->setupUi(this);
    m_port = new QLineEditPort(PanelStyles::ValidLineEdit, PanelStyles::ErrorLineEditCentred, ui->le_port);
    m_ip = new QLineEditIP(PanelStyles::ValidLineEdit, PanelStyles::ErrorLineEditCentred, ui->le_ip);
    m_port->setObjectName(QStringLiteral("lineEditPort"));
    m_ip->setObjectName(QStringLiteral("lineEditIP"));
    connect(m_port, &QLineEditPort::value_changed, this, &widget_concierge_server_settings::onPortChanged);
    connect(m_ip, &QLineEditIP::value_changed, this, &widget_concierge_server_settings::onIPChanged);
}

widget_concierge_server_settings::~widget_concierge_server_settings()
{
    delete ui;
}

void widget_concierge_server_settings::SetWidgetParameters(unsigned char* blockStart)
{
    m_block = std::make_unique<eeprom_section_ip_interface_8128_settings>(blockStart);
    // The fields colour themselves; the slots then find the stored values and store nothing.
    m_ip->setText(QHostAddress(m_block->Get_ConciergeServerIpAddress()).toString());
    m_port->setText(QString::number(m_block->Get_ConciergeServerPort()));
}

bool widget_concierge_server_settings::IsContentChanged() const
{
    return m_block && m_block->content_changed != 0;
}

void widget_concierge_server_settings::ResetContentChanged()
{
    if (m_block)
        m_block->content_changed = 0;
}

bool widget_concierge_server_settings::AreParametersValid() const
{
    return m_ip->isValid() && m_port->isValid();
}

void widget_concierge_server_settings::onPortChanged()
{
    if (!m_block || !m_port->isValid())
        return;
    const uint16_t port = m_port->text().toUShort();
    if (port != m_block->Get_ConciergeServerPort()) {
        m_block->Set_ConciergeServerPort(port);
        emit value_changed();
    }
}

void widget_concierge_server_settings::onIPChanged()
{
    if (!m_block || !m_ip->isValid())
        return;
    const quint32 address = QHostAddress(m_ip->text()).toIPv4Address();
    if (address != m_block->Get_ConciergeServerIpAddress()) {
        m_block->Set_ConciergeServerIpAddress(address);
        emit value_changed();
    }
}
