#include "widget_filter_ip_to_ip.h"
#include "ui_widget_filter_ip_to_ip.h"

#include "common/genlib_address.h"
#include "report/rangefilterpage.h"

#include <QHostAddress>
#include <QRegularExpressionValidator>

namespace {

// Four groups of 0 to 255 (one to three digits, leading zeros allowed), nothing around them.
QString dottedQuadPattern()
{
    const QString octet = QStringLiteral("(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])");
    return QStringLiteral("^") + octet + QStringLiteral("(\\.") + octet + QStringLiteral(")(\\.") + octet +
           QStringLiteral(")(\\.") + octet + QStringLiteral(")$");
}

} // namespace

widget_filter_ip_to_ip::widget_filter_ip_to_ip(QWidget* parent)
    : QWidget(parent, Qt::WindowFlags()), ui(new Ui::widget_filter_ip_to_ip)
{
    ui->setupUi(this);
    m_validator = new QRegularExpressionValidator(QRegularExpression(dottedQuadPattern()), this);
    ui->FilterFrom->setValidator(m_validator);
    ui->FilterTo->setValidator(m_validator);
    RangeFilterPage::setUp(this, ui->groupBox, ui->label_3, ui->pushButton);
}

widget_filter_ip_to_ip::~widget_filter_ip_to_ip()
{
    delete ui;
}

void widget_filter_ip_to_ip::GetFilterRange(QHostAddress* from, QHostAddress* to) const
{
    uint32_t low = 0;
    uint32_t high = 0;
    if (!GENLIB__Ipv4DecimalValue(ui->FilterFrom->text(), &low) ||
        !GENLIB__Ipv4DecimalValue(ui->FilterTo->text(), &high))
        return;
    if (from)
        from->setAddress(low);
    if (to)
        to->setAddress(high);
}

void widget_filter_ip_to_ip::ResetFilter()
{
    RangeFilterPage::clear(ui->FilterFrom, ui->FilterTo);
}

int widget_filter_ip_to_ip::GetHeight() const
{
    return height();
}

bool widget_filter_ip_to_ip::IsRangeInOrder() const
{
    uint32_t low = 0;
    uint32_t high = 0;
    return GENLIB__Ipv4DecimalValue(ui->FilterFrom->text(), &low) &&
           GENLIB__Ipv4DecimalValue(ui->FilterTo->text(), &high) && low <= high;
}

void widget_filter_ip_to_ip::checkRange()
{
    // Only the full dotted form counts: a short form or a text ending in its third dot does not.
    ui->pushButton->setEnabled(IsRangeInOrder());
}

void widget_filter_ip_to_ip::on_pushButton_released()
{
    if (RangeFilterPage::bothFilled(ui->FilterFrom, ui->FilterTo))
        emit CloseWindow();
}

void widget_filter_ip_to_ip::on_FilterFrom_textChanged(const QString&)
{
    checkRange();
}

void widget_filter_ip_to_ip::on_FilterTo_textChanged(const QString&)
{
    checkRange();
}
