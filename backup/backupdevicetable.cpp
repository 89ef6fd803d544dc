#include "backupdevicetable.h"

#include "common/appsettings.h"
#include "platform/prompts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace {

const QString kHashes5 = QStringLiteral("#####");
const QString kHashes10 = QStringLiteral("##########");
const QString kHashes24 = QStringLiteral("########################");

// The decimal value of an ID text; a text that is no number reads as 0.
int idValue(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

quint32 BackupDeviceTable::ipv4Value(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return 0;
    quint32 value = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const uint byte = part.toUInt(&ok, 10);
        if (!ok || byte > 255)
            return 0;
        value = (value << 8) | byte;
    }
    return value;
}

QList<int> BackupDeviceTable::ownWidths() const
{
    QList<int> widths{55, 90, 100, m_columns == Columns::CheckNoFw ? 215 : 190};
    if (m_columns != Columns::CheckNoFw)
        widths << 70;
    if (hasCheckColumn())
        widths.prepend(20);
    return widths;
}

void BackupDeviceTable::setHeaders(QTableWidget* table, const QString& firmwareHeader) const
{
    QStringList headers{QCoreApplication::translate("BackupDeviceTable", "ID"),
                        QCoreApplication::translate("BackupDeviceTable", "IP"),
                        QCoreApplication::translate("BackupDeviceTable", "MAC"),
                        QCoreApplication::translate("BackupDeviceTable", "DESCRIPTION")};
    if (m_columns != Columns::CheckNoFw)
        headers << (firmwareHeader.isEmpty() ? QCoreApplication::translate("BackupDeviceTable", "FW VERS")
                                             : firmwareHeader);
    if (hasCheckColumn())
        headers.prepend(QString());
    const QList<int> widths = ownWidths();
    table->setColumnCount(headers.size());
    for (int c = 0; c < headers.size(); ++c) {
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(headers.at(c)));
        table->setColumnWidth(c, widths.at(c));
    }
    fitColumns(table);
}

void BackupDeviceTable::fitColumns(QTableWidget* table) const
{
    // Measured as the view measures its cells (every row, with its own font, style and delegate,
    // the grid line included) and its headers.
    table->ensurePolished();
    const QList<int> own = ownWidths();
    const int columns = qMin(table->columnCount(), own.size());
    QList<int> widths;
    for (int c = 0; c < columns; ++c) {
        int need = static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(c);
        const QTableWidgetItem* header = table->horizontalHeaderItem(c);
        if (header && !header->text().isEmpty())
            need = qMax(need, table->horizontalHeader()->sectionSizeHint(c));
        // The header gives no section less than its minimum.
        widths << qMax(qMax(own.at(c), need), table->horizontalHeader()->minimumSectionSize());
    }
    const int description = descriptionColumn();
    if (description >= columns)
        return;
    int others = 0;
    for (int c = 0; c < columns; ++c)
        others += c == description ? 0 : widths.at(c);
    const QHeaderView* rowHeader = table->verticalHeader();
    const int rowHeaderWidth = rowHeader->isHidden() ? 0 : rowHeader->sizeHint().width();
    int rowsHeight = 0;
    for (int r = 0; r < table->rowCount(); ++r)
        rowsHeight += table->rowHeight(r);
    const int frame = 2 * table->frameWidth();
    const bool scrolls =
        table->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
        (table->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
         rowsHeight > table->height() - frame - table->horizontalHeader()->sizeHint().height());
    const int scrollBar =
        scrolls ? table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table->verticalScrollBar())
                : 0;
    const int available = table->width() - frame - rowHeaderWidth - scrollBar;
    // The description as wide as its texts (at least its own width) within what is left; a text too
    // long for that wraps at its blanks.
    widths[description] = qMax(qMin(widths.at(description), available - others),
                               table->horizontalHeader()->sectionSizeHint(description));
    for (int c = 0; c < columns; ++c)
        table->setColumnWidth(c, widths.at(c));
}

void BackupDeviceTable::appendRow(QTableWidget* table, const QStringList& texts, const QColor& colour,
                                  const BaseDeviceInfoBackup* record) const
{
    const int row = table->rowCount();
    table->setRowCount(row + 1);
    for (int c = 0; c < columnCount(); ++c) {
        auto* item = new QTableWidgetItem();
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        const bool checkCell = hasCheckColumn() && c == 0;
        if (checkCell && record)
            item->setData(Qt::CheckStateRole, Qt::Unchecked);
        else
            item->setText(texts.value(c));
        if (!checkCell)
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        item->setData(Qt::BackgroundRole, colour);
        if (record && c == macColumn())
            item->setData(Qt::UserRole, QVariant::fromValue(*record));
        table->setItem(row, c, item);
    }
}

void BackupDeviceTable::addDeviceRow(QTableWidget* table, const BaseDeviceInfoBackup& record) const
{
    QStringList texts{record.DeviceID, record.IpAddress, record.MacAddr, record.Description,
                      record.FwVersion};
    if (hasCheckColumn())
        texts.prepend(QString());
    appendRow(table, texts, colourOf(record.ModelName), &record);
}

void BackupDeviceTable::addGroupRow(QTableWidget* table, const QString& title) const
{
    QStringList texts{kHashes5, kHashes10, title, kHashes24, kHashes5};
    if (hasCheckColumn())
        texts.prepend(QStringLiteral("#"));
    appendRow(table, texts, groupColour(), nullptr);
}

void BackupDeviceTable::setSelectionBehaviour(QTableWidget* table)
{
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void BackupDeviceTable::clear(QTableWidget* table)
{
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
}

bool BackupDeviceTable::isGroupRow(const QTableWidget* table, int row)
{
    const QTableWidgetItem* first = table->item(row, 0);
    return first && first->text().contains(QLatin1Char('#'));
}

QList<int> BackupDeviceTable::checkedRows(const QTableWidget* table) const
{
    QList<int> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QTableWidgetItem* check = table->item(r, 0);
        if (hasCheckColumn() && check && check->checkState() == Qt::Checked && !isGroupRow(table, r))
            rows << r;
    }
    return rows;
}

BaseDeviceInfoBackup BackupDeviceTable::recordOfRow(const QTableWidget* table, int row) const
{
    const QTableWidgetItem* mac = table->item(row, macColumn());
    return mac ? mac->data(Qt::UserRole).value<BaseDeviceInfoBackup>() : BaseDeviceInfoBackup();
}

void BackupDeviceTable::reorder(QTableWidget* table, Order order, const QString& firmwareHeader) const
{
    QList<BaseDeviceInfoBackup> records;
    for (int r = 0; r < table->rowCount(); ++r) {
        // The model order takes the group rows too: their empty records fall in no group.
        if (order != Order::Model && isGroupRow(table, r))
            continue;
        records << recordOfRow(table, r);
    }
    table->clear();
    table->setRowCount(0);
    setHeaders(table, firmwareHeader);
    if (records.isEmpty())
        return;
    switch (order) {
    case Order::Id: {
        std::stable_sort(records.begin(), records.end(),
                         [](const BaseDeviceInfoBackup& a, const BaseDeviceInfoBackup& b) {
                             return idValue(a.DeviceID) < idValue(b.DeviceID);
                         });
        for (const BaseDeviceInfoBackup& r : records) {
            const int id = idValue(r.DeviceID);
            if (id >= 0 && id <= 65534)
                addDeviceRow(table, r);
        }
        break;
    }
    case Order::Ip:
        std::sort(records.begin(), records.end(),
                  [](const BaseDeviceInfoBackup& a, const BaseDeviceInfoBackup& b) {
                      return ipv4Value(a.IpAddress) < ipv4Value(b.IpAddress);
                  });
        for (const BaseDeviceInfoBackup& r : records)
            addDeviceRow(table, r);
        break;
    case Order::Model: {
        const struct
        {
            const char* title;
            int typeA;
            int typeB;
        } groups[] = {{QT_TRANSLATE_NOOP("BackupDeviceTable", "Door Panel"), 0xBB, 0x11},
                      {QT_TRANSLATE_NOOP("BackupDeviceTable", "Indoor Stations"), 0xAA, 0xDD},
                      {QT_TRANSLATE_NOOP("BackupDeviceTable", "I/O Devices"), 0xCC, 0xCC}};
        // A group row is told by the "#" of its first cell, never by its title: the title may be
        // translated.
        for (const auto& group : groups) {
            addGroupRow(table, QCoreApplication::translate("BackupDeviceTable", group.title));
            for (const BaseDeviceInfoBackup& r : records) {
                const int type = r.TypeOfDevice & 0xFF;
                if (!r.MacAddr.isEmpty() && (type == group.typeA || type == group.typeB))
                    addDeviceRow(table, r);
            }
        }
        break;
    }
    }
    fitColumns(table);
}

void BackupDeviceTable::applyOrder(QTableWidget* table, Order order, QRadioButton* byId, QRadioButton* byIp,
                                   QRadioButton* byModel, const QString& firmwareHeader) const
{
    byId->setChecked(order == Order::Id);
    byIp->setChecked(order == Order::Ip);
    byModel->setChecked(order == Order::Model);
    reorder(table, order, firmwareHeader);
}

QString BackupDeviceTable::chooseBackupFile(QWidget* parent, QString* presetPath)
{
    QString path = *presetPath;
    presetPath->clear();
    if (path.isEmpty())
        path = Prompts::instance().openFileName(
            parent, QCoreApplication::translate("BackupDeviceTable", "Open System Backup File"),
            AppSettings().GetValue(QString::fromLatin1(APP_SETTING__LAST_BACKUP_PATHNAME)),
            QCoreApplication::translate("BackupDeviceTable", "Lumaq System Backup Files (*.sbk)"));
    return path;
}

void BackupDeviceTable::rememberBackupFolder(const QString& path)
{
    AppSettings().SetValue(QString::fromLatin1(APP_SETTING__LAST_BACKUP_PATHNAME),
                           path.isEmpty() ? QString() : QFileInfo(path).absolutePath());
}

QColor BackupDeviceTable::colourOf(const QString& modelName)
{
    static const QStringList panels{"8107", "8101", "8109", "8102V", "8106V"};
    static const QStringList intercoms{"8113", "8114", "8115", "8117", "8116"};
    if (panels.contains(modelName))
        return QColor(253, 166, 102);
    if (intercoms.contains(modelName))
        return QColor(255, 255, 138);
    if (modelName == QLatin1String("8118"))
        return QColor(99, 160, 5);
    if (modelName == QLatin1String("8127"))
        return QColor(153, 230, 255);
    if (modelName == QLatin1String("8128"))
        return QColor(231, 186, 228);
    return QColor();
}

QMessageBox* BackupDeviceTable::showWaitBox(QWidget* parent, const QString& text)
{
    auto* box = new QMessageBox(parent);
    box->setText(text);
    box->setIcon(QMessageBox::Information);
    box->setStandardButtons(QMessageBox::NoButton);
    box->show();
    return box;
}

QMessageBox* BackupDeviceTable::showAnalysisBox(QWidget* parent)
{
    QMessageBox* box = showWaitBox(
        parent, QCoreApplication::translate("BackupDeviceTable", "Analyzing .sbk file. Please wait ...      "));
    auto* bar = new QProgressBar(box);
    bar->setRange(0, 0);
    bar->setFixedHeight(8);
    bar->setFixedWidth(175);
    bar->setStyleSheet(QStringLiteral("QProgressBar::chunk {background: #1576bb;}"));
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addWidget(bar, 1, 2);
    return box;
}

bool PendingAnalysis::start(QWidget* parent)
{
    if (m_running)
        return false;
    delete m_box;
    m_box = BackupDeviceTable::showAnalysisBox(parent);
    m_running = true;
    return true;
}

bool PendingAnalysis::finish()
{
    if (!m_running)
        return false;
    m_running = false;
    if (m_box)
        m_box->hide();
    return true;
}

void PendingAnalysis::reset()
{
    m_running = false;
    if (m_box) {
        m_box->hide();
        delete m_box;
    }
}
