#include "widget_filter_id_to_id.h"
#include "ui_widget_filter_id_to_id.h"

#include "report/rangefilterpage.h"

#include <QIntValidator>
#include <QLocale>

namespace {

constexpr int LowestId = 1;
constexpr int HighestId = 65535;

// Digits only (no sign, no group separator), read in base 10, within the ID range.
bool readId(const QString& text, quint16* id)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const int value = text.toInt(nullptr, 10);
    if (value < LowestId || value > HighestId)
        return false;
    *id = static_cast<quint16>(value);
    return true;
}

QIntValidator* idValidator(QObject* parent)
{
    auto* validator = new QIntValidator(LowestId, HighestId, parent);
    QLocale plain(QLocale::C);
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(plain);
    return validator;
}

} // namespace

widget_filter_id_to_id::widget_filter_id_to_id(QWidget* parent)
    : QWidget(parent, Qt::WindowFlags()), ui(new Ui::widget_filter_id_to_id)
{
    ui->setupUi(this);
    m_fromValidator = idValidator(this);
    m_toValidator = idValidator(this);
    ui->FilterFrom->setValidator(m_fromValidator);
    ui->FilterTo->setValidator(m_toValidator);
    RangeFilterPage::setUp(this, ui->groupBox, ui->label_3, ui->pushButton);
}

widget_filter_id_to_id::~widget_filter_id_to_id()
{
    delete ui;
}

void widget_filter_id_to_id::GetFilterRange(quint16* from, quint16* to) const
{
    quint16 low = 0;
    quint16 high = 0;
    if (!readId(ui->FilterFrom->text(), &low) || !readId(ui->FilterTo->text(), &high))
        return;
    if (from)
        *from = low;
    if (to)
        *to = high;
}

void widget_filter_id_to_id::ResetFilter()
{
    RangeFilterPage::clear(ui->FilterFrom, ui->FilterTo);
}

int widget_filter_id_to_id::GetHeight() const
{
    return height();
}

void widget_filter_id_to_id::checkRange()
{
    // The validators let an unfinished value such as 0 stand while it is typed; it never enables
    // Apply, and nothing is cut to 16 bits.
    quint16 low = 0;
    quint16 high = 0;
    ui->pushButton->setEnabled(readId(ui->FilterFrom->text(), &low) && readId(ui->FilterTo->text(), &high) &&
                               low <= high);
}

void widget_filter_id_to_id::on_FilterFrom_textChanged(const QString&)
{
    checkRange();
}

void widget_filter_id_to_id::on_FilterTo_textChanged(const QString&)
{
    checkRange();
}

void widget_filter_id_to_id::on_pushButton_released()
{
    if (RangeFilterPage::bothFilled(ui->FilterFrom, ui->FilterTo))
        emit CloseWindow();
}
