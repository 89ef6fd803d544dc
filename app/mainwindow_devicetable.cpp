// The device table of the main window: rebuilt after a discovery, edited cell by cell (ID, IP and
// description), and the source of the properties and update buttons of each row.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "panels/devicetextinput.h"

#include "platform/prompts.h"
#include "platform/taskbarbutton.h"
#include "common/genlib_address.h"
#include "common/genlib_firmware.h"
#include "registry/norvadevices.h"
#include "platform/lumaqlog.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalMapper>
#include <QTableWidgetItem>

namespace {

// Shows the discovered devices one per row and turns the installer's edits into change requests.
// UpdateFormDeviceTableAfterDeviceDiscovery rebuilds the table from the sorted device list,
// decides from duplicates and old firmware which commands are usable, and has AddDeviceRowToTable
// build each row. A typed change reaches OnTableNorvaDevicesCellChanged, which either emits
// DeviceParamChanged or puts the list's value back. The window's own changes run between
// muteCellEdits and unmuteCellEdits, so they are not taken for typing. Row buttons report through
// one signal mapper, replaced at each rebuild.
constexpr int ColumnId = 0;
// These numbers also leave the table: DeviceParamChanged carries the column as its parameter index
// and OnSetPrecedentValueOnDevicesTable takes one back, so renumbering touches more than the
// layout.
constexpr int ColumnIp = 1;
constexpr int ColumnMac = 2;
constexpr int ColumnDescription = 3;
constexpr int ColumnType [[maybe_unused]] = 4;
constexpr int ColumnFirmware [[maybe_unused]] = 5;
constexpr int ColumnSettings = 6;
// Counted in QChar units: a text of 31 is taken as it is, one of 32 loses its last unit.
constexpr int MaxDescriptionLength = 31;

QString kindText(unsigned char type)
{
    switch (type) {
    case 0xBB:
        return MainWindow::tr("VIDEO DOOR PANEL");
    case 0xAA:
        return MainWindow::tr("VIDEO INTERCOM");
    case 0xDD:
        return MainWindow::tr("AUDIO INTERCOM");
    case 0xCC:
        return MainWindow::tr("I/O MODULE");
    case 0xEE:
        return MainWindow::tr("IP INTERFACE");
    default:
        return QString();
    }
}

// An unknown type gives an invalid colour, which AddDeviceRowToTable tests for so that such a row
// keeps the table's own background.
QColor kindColour(unsigned char type)
{
    switch (type) {
    case 0xBB:
        return QColor(253, 166, 102);
    case 0xAA:
        return QColor(255, 255, 138);
    case 0xDD:
        return QColor(99, 160, 5);
    case 0xCC:
        return QColor(153, 230, 255);
    case 0xEE:
        return QColor(231, 186, 228);
    default:
        return QColor();
    }
}

// The red of a cell that needs the installer (a new device, a value used twice), with black text:
// the table's grey text is hard to read on it.
void markRed(QTableWidgetItem* item)
{
    item->setBackground(QColor(255, 0, 0));
    item->setForeground(QColor(0, 0, 0));
}

// The model text of column 4: a few models name their variant by the submodel byte.
QString modelText(unsigned short modelId, const QString& modelName, unsigned char submodel)
{
    // Submodels 128 to 254 select the X name; 0 to 127 and 255 do not. Model 16 with submodel 130
    // reads 8107X, with submodel 255 it keeps modelName.
    const bool extended = submodel >= 128 && submodel <= 254;
    switch (modelId) {
    case 16:
        return extended ? QStringLiteral("8107X") : modelName;
    case 25:
        return extended ? QStringLiteral("8109X") : modelName;
    case 28:
        return extended ? QStringLiteral("8101X") : modelName;
    case 18:
        // Models 18 and 26 distinguish only submodels 1 and 0; any other value falls back to the
        // model name.
        return submodel == 1 ? QStringLiteral("8102RV") : submodel == 0 ? QStringLiteral("8102V") : modelName;
    case 26:
        return submodel == 1 ? QStringLiteral("8106RV") : submodel == 0 ? QStringLiteral("8106V") : modelName;
    default:
        return modelName;
    }
}

// The two sets differ only in ItemIsEditable, so choosing between them is what opens a cell to
// typing or closes it.
const Qt::ItemFlags EditableFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
const Qt::ItemFlags ReadOnlyFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

} // namespace

void MainWindow::setUpDeviceTableColumns()
{
    QTableWidget* table = ui->tableNorvaDevices;
    table->setColumnCount(7);
    table->setHorizontalHeaderLabels(
        {tr("ID"), tr("IP"), tr("MAC"), tr("Description"), tr("Type"), tr("Fw Ver."), tr("Settings")});
    // The column count, the labels, this array and the loop all rely on 7 columns and have to
    // change together.
    const int widths[7] = {80, 100, 120, 250, 110, 60, 110};
    for (int c = 0; c < 7; ++c)
        table->setColumnWidth(c, widths[c]);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

// The table's changes made by the window itself send nothing. The connection itself stays: taking it
// down and up again from inside its own emission is not safe.
void MainWindow::unmuteCellEdits()
{
    // A counter rather than a flag lets muted stretches nest: a setCellText inside one takes it 1,
    // 2, 1, and edits stay muted until the outer end. The test keeps a surplus unmute from going
    // below zero.
    if (m_cellEditsMuted > 0)
        --m_cellEditsMuted;
}

void MainWindow::muteCellEdits()
{
    ++m_cellEditsMuted;
}

// Accepts one to five digits whose value lies between LowestId and HighestId, both included. The
// length limit keeps the number at 99999 or less, so toInt cannot overflow. Comparing with '0' and
// '9' also turns away signs, spaces and the digits of other scripts.
bool MainWindow::CheckIfDeviceIdTextIsValid(const QString& text)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const int value = text.toInt();
    return value >= NorvaDevice::LowestId && value <= NorvaDevice::HighestId;
}

QByteArray MainWindow::Extract_TheFourNumbersFromIpAddress(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    // A wrong number of parts is reported but does not stop the method: it still returns four
    // bytes, with zeros for parts that are missing.
    if (parts.size() != 4)
        Prompts::instance().message(nullptr, Prompts::Icon::NoIcon, QString(),
                                    QStringLiteral("ERROR IN Extract_TheFourNumbersFromIpAddress"));
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        bytes[i] = char(parts.at(i).toInt(nullptr, 10) & 0xFF);
    return bytes;
}

bool MainWindow::IsValueUsedMoreThanOnceOnDevicesTable(const QString& text, int column) const
{
    int found = 0;
    for (int row = 0; row < ui->tableNorvaDevices->rowCount(); ++row) {
        const QTableWidgetItem* item = ui->tableNorvaDevices->item(row, column);
        // The search ends at the second match. During a cell edit the edited cell already shows
        // the new text and counts as the first, so a free value ends with found at 1.
        if (item && item->text() == text && ++found > 1)
            return true;
    }
    return false;
}

// Follows an accepted edit while duplicates are marked. If two rows show ID 5 and one is changed
// to 7, the row still showing 5 and the row now showing 7 both turn white and read-only.
void MainWindow::ClearDuplicateMarksOnDevicesTable(const QString& oldText, const QString& newText, int column)
{
    if (column != ColumnId && column != ColumnIp && column != ColumnDescription)
        return;
    // Colour, data and flag changes each make the table report a changed cell, so without the mute
    // this loop would re-enter the edit slot.
    muteCellEdits();
    for (int row = 0; row < ui->tableNorvaDevices->rowCount(); ++row) {
        QTableWidgetItem* item = ui->tableNorvaDevices->item(row, column);
        if (item && (item->text() == oldText || item->text() == newText)) {
            item->setBackground(QBrush(Qt::white));
            item->setData(Qt::ForegroundRole, QVariant()); // the table's own text colour again
            item->setFlags(ReadOnlyFlags);
        }
    }
    unmuteCellEdits();
}

// The MAC text ties a row to its device, because ID, IP and description can all be edited. The
// result is -1 when no row shows it.
int MainWindow::rowOfMac(const QString& macText) const
{
    for (int row = 0; row < ui->tableNorvaDevices->rowCount(); ++row) {
        const QTableWidgetItem* item = ui->tableNorvaDevices->item(row, ColumnMac);
        if (item && item->text() == macText)
            return row;
    }
    return -1;
}

void MainWindow::setCellText(int row, int column, const QString& text)
{
    muteCellEdits();
    // An existing item keeps its colours, flags and alignment; only a missing one is replaced by a
    // plain item, which the table then owns.
    if (QTableWidgetItem* item = ui->tableNorvaDevices->item(row, column))
        item->setText(text);
    else
        ui->tableNorvaDevices->setItem(row, column, new QTableWidgetItem(text));
    unmuteCellEdits();
}

void MainWindow::putDeviceListValueBack(int row, int column, const QString& macText)
{
    if (!m_devices)
        return;
    // The device list still holds the value from before a refused edit, so no copy of the old cell
    // text is needed. Columns other than ID, IP and description are left as they are.
    const NorvaDevice device = m_devices->GetDeviceInfo(macText);
    switch (column) {
    case ColumnId:
        setCellText(row, column, QString::number(device.DeviceID));
        break;
    case ColumnIp:
        setCellText(row, column, device.IpAddress_Str);
        break;
    case ColumnDescription:
        setCellText(row, column, device.Description);
        break;
    default:
        break;
    }
}

void MainWindow::UpdateFormDeviceTableAfterDeviceDiscovery(int CurrentNetworkAdapterIndex)
{
    QTableWidget* table = ui->tableNorvaDevices;
    // A null device list counts as an empty one and takes the path for no devices.
    const QVector<NorvaDevice> sorted =
        m_devices ? m_devices->GetDevicesSortedByTypeAndID() : QVector<NorvaDevice>();

    // The adapter turns green only when devices were found, and an index outside the list is
    // ignored.
    if (!sorted.isEmpty() && CurrentNetworkAdapterIndex >= 0 &&
        CurrentNetworkAdapterIndex < ui->listNetworkAdapters->count())
        ui->listNetworkAdapters->item(CurrentNetworkAdapterIndex)->setBackground(QBrush(QColor(0, 255, 0)));

    // Held until the last line of the method, so none of the cells filled in between is taken for
    // the installer's typing.
    muteCellEdits();
    // Initialised records of an unknown kind are not in the sorted copy; the rows follow the copy.
    table->setRowCount(sorted.size());
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->clearContents();
    ui->lblDetectedDevicesNumber->setText(QStringLiteral("0"));

    if (sorted.isEmpty()) {
        OnViewMessageBox(
            tr("No devices detected, try changing the network settings in application preferences"), 1);
        ui->btnDiscoveryNorvaDevices->setText(tr("Detect Norva Devices"));
        // With nothing held, the next press of the discovery button starts a new search instead of
        // a release.
        m_bDevicesHeld = false;
    } else {
        QList<QAction*> siteActions{ui->actionCopy_Setting,
                                    ui->actionCreate_Site_Report_Pdf,
                                    ui->actionCreateSystemBackup,
                                    ui->actionReplaceDevice,
                                    ui->menuRestoreSystemBackup->menuAction(),
                                    ui->actionUpdateOneOrMoreDevices};
        // These are starting values. The row loop sets many of the same actions again at each
        // initialised device, so they last only where no row gets that far, as on a site whose
        // devices are all uninitialised.
        if (!m_bOfflineMode) {
            ui->btnDiscoveryNorvaDevices->setText(tr("Release Norva Devices"));
            for (QAction* a : siteActions)
                a->setEnabled(true);
            ui->menuRestoreSystemBackup->setEnabled(true);
        } else {
            ui->btnDiscoveryNorvaDevices->setText(tr("Clean Devices List"));
            ui->btnOfflineModeApplyAllChanges->setEnabled(true);
            for (QAction* a : siteActions)
                a->setEnabled(false);
            ui->menuRestoreSystemBackup->setEnabled(false);
        }
        m_bDevicesHeld = true;
        ui->lblDetectedDevicesNumber->setText(QString::number(sorted.size()));

        // Has to be known before the first row is built, because AddDeviceRowToTable reads
        // m_bDuplicates for its flags, colours and buttons.
        m_bDuplicates = m_devices->CheckIfThereAreDevicesWithSameID() ||
                        m_devices->CheckIfThereAreDevicesWithSameIP() ||
                        m_devices->CheckIfThereAreDevicesWithSameDescription();
        // Hidden for the whole table first; any row that finds newer firmware shows it again.
        ui->lblNewFwAvailable->hide();
        const bool oldFirmware = m_devices->CheckIfAtLeastOneDeviceHasOldFirmware();

        // The new mapper has to exist before the rows, whose buttons connect to it.
        delete m_rowButtonMapper;
        m_rowButtonMapper = new QSignalMapper(this);
        connect(
            m_rowButtonMapper, &QSignalMapper::mappedInt, this,
            [this](int row) {
                // The marker is read at the moment of the click. Only the text "update" leads to
                // the firmware update; anything else opens the properties.
                const QTableWidgetItem* item = ui->tableNorvaDevices->item(row, ColumnSettings);
                if (item && item->data(Qt::UserRole).toString() == QLatin1String("update"))
                    OnBtnUpdateDeviceFirmwarePressed(row);
                else
                    OnBtnEditDevicePropertiesPressed(row);
            },
            Qt::AutoConnection);

        for (int row = 0; row < sorted.size(); ++row) {
            const NorvaDevice& d = sorted.at(row);
            // This device gets placeholders for ID and IP. The firmware class passed is 0, but it
            // is not read, because AddDeviceRowToTable returns early for such a row.
            if (d.DeviceID == NorvaDevice::NotInitializedId) {
                AddDeviceRowToTable(QStringLiteral("-"), QStringLiteral("0.0.0.0"), d.MacAddress_Str,
                                    d.TypeOfDevice, d.FirmwareVersion_Str, row, false, 0, oldFirmware);
                continue;
            }
            unsigned char firmware[3] = {};
            m_devices->GetDeviceParameter_DeviceFirmwareVersion(d.MacAddress_Str, firmware);
            const unsigned char firmwareClass =
                GENLIB__GetFirmwareCompatibility(firmware[2], firmware[1], firmware[0], d.ModelID);
            // None of these settings depends on the row, so repeating them for each initialised
            // device gives the same result every time.
            const bool siteUsable = !m_bDuplicates && !oldFirmware;
            for (QAction* a :
                 {ui->actionCopy_Setting, ui->actionCreate_Site_Report_Pdf, ui->actionCreateSystemBackup,
                  ui->actionReplaceDevice, ui->actionReset_One_Or_More_Device_To_Factory_Settings})
                a->setEnabled(siteUsable);
            // Old firmware alone leaves restore and update available, while copy, report, backup
            // and replace are switched off; the update is what brings such a site forward.
            // Duplicates switch off all of them.
            ui->menuRestoreSystemBackup->menuAction()->setEnabled(!m_bDuplicates);
            ui->menuRestoreSystemBackup->setEnabled(!m_bDuplicates);
            ui->actionUpdateOneOrMoreDevices->setEnabled(!m_bDuplicates);
            ui->actionReset_Devices->setEnabled(true);
            ui->btnShowDeviceGlobalParameterForm->setEnabled(!m_bOfflineMode);
            AddDeviceRowToTable(QString::number(d.DeviceID), d.IpAddress_Str, d.MacAddress_Str,
                                d.TypeOfDevice, d.FirmwareVersion_Str, row, true, firmwareClass, oldFirmware);
        }

        // Stricter than the tests above: a single uninitialised device is enough to disable the
        // cloud actions and the global parameters action.
        const bool cloudUsable =
            !m_devices->CheckIfAtLeastOneDeviceIsNotInitialized() && !oldFirmware && !m_bDuplicates;
        for (QAction* a :
             {ui->actionLoginLogout_Norva_Cloud, ui->actionLink_Devices_To_Norva_Cloud,
              ui->actionUnlink_Devices_From_Norva_Cloud, ui->actionEdit_Devices_Global_Parameters})
            a->setEnabled(cloudUsable);
        // Only one of the two warnings is shown, and duplicates come first: while they exist no
        // row has a working button, so a firmware update from the table has to wait anyway.
        if (m_bDuplicates) {
            OnViewMessageBox(tr("There are two or more devices with the same ID and/or IP and/or "
                                "Description, please change these values, release the devices and "
                                "repeat the discovery procedure"),
                             2);
        } else if (oldFirmware) {
            OnViewMessageBox(
                tr("One or more devices have old firmware, please update the firmware before continuing"), 2);
        }
    }

    // Reached with or without devices, because it ends what the discovery button began: the
    // animation and the button's own disabled state.
    stopDiscoveryAnimation();
    m_taskbarProgress->setRange(0, 2);
    m_taskbarProgress->setValue(0);
    m_taskbarProgress->show();
    ui->btnDiscoveryNorvaDevices->setEnabled(true);
    unmuteCellEdits();
}

// Builds one row from the texts passed in and from details looked up by MAC. Before the call, the
// row count, m_bDuplicates and m_rowButtonMapper must be set, and m_devices must not be null; the
// rebuild meets this because its rows come from that list.
void MainWindow::AddDeviceRowToTable(const QString& idText, const QString& ipText, const QString& macText,
                                     unsigned char typeOfDevice, const QString& firmwareText, int row,
                                     bool initialized, unsigned char firmwareClass, bool oldFirmwareOnSite)
{
    QTableWidget* table = ui->tableNorvaDevices;
    const QString description = m_devices->GetDeviceParameter_DeviceDescription_Str(macText);
    const QString modelName = m_devices->GetDeviceParameter_ModelName(macText);
    const unsigned short modelId = m_devices->GetDeviceParameter_ModelID(macText);
    const unsigned char submodel = m_devices->GetDeviceParameter_Submodel(macText);

    auto cell = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        return item;
    };

    // The whole row turns red and its cells can be neither selected nor edited. It gets no button,
    // so nothing can be started from it.
    if (!initialized) {
        const QString texts[6] = {
            idText, ipText, macText, tr("DEVICE NOT YET INITIALIZED"), kindText(typeOfDevice), firmwareText};
        for (int c = 0; c < 6; ++c) {
            QTableWidgetItem* item = cell(texts[c]);
            markRed(item);
            item->setFlags(Qt::ItemIsEnabled);
            table->setItem(row, c, item);
        }
        auto* empty = new QTableWidgetItem();
        markRed(empty);
        empty->setFlags(Qt::ItemIsEnabled);
        table->setItem(row, ColumnSettings, empty);
        return;
    }

    // The counts come from the device list and not from the table, whose later rows are not filled
    // in yet.
    const bool idShared = m_devices->IsDeviceIDUsedMoreThanOnce(static_cast<unsigned short>(idText.toUInt()));
    const bool ipShared = m_devices->IsDeviceIpUsedMoreThanOnce(ipText);
    const bool descriptionShared = m_devices->IsDeviceDescriptionUsedMoreThanOnce(description);
    // With duplicates on the site, only the clashing cells can be edited. If two devices share ID
    // 7 but have different IPs and descriptions, just their ID cells open. Without duplicates all
    // three columns open, unless some device has old firmware.
    const bool editable = !m_bDuplicates && !oldFirmwareOnSite;

    QTableWidgetItem* idItem = cell(idText);
    idItem->setFlags(idShared || editable ? EditableFlags : ReadOnlyFlags);
    QTableWidgetItem* ipItem = cell(ipText);
    ipItem->setFlags(ipShared || editable ? EditableFlags : ReadOnlyFlags);
    QTableWidgetItem* macItem = cell(macText);
    macItem->setFlags(ReadOnlyFlags);
    QTableWidgetItem* descriptionItem = cell(description);
    descriptionItem->setFlags(descriptionShared || editable ? EditableFlags : ReadOnlyFlags);
    QTableWidgetItem* typeItem = cell(QStringLiteral("TZ ") + modelText(modelId, modelName, submodel));
    typeItem->setFlags(ReadOnlyFlags);

    QString firmwareCell = firmwareText;
    bool newerAvailable = false;
    if (m_bVersionsReceived && !m_latestVersions.isEmpty()) {
        for (const norva_update__product_last_version_row& latest : qAsConst(m_latestVersions)) {
            // Entries are matched by exact model name and the first match decides, so a second
            // entry for the same model has no effect.
            if (latest.product_name != modelName)
                continue;
            unsigned char held[3] = {};
            GENLIB__VersionStringToBytes(firmwareText, held);
            // The bytes are held with the major number last, hence the reversed order: 1.4.2 is
            // stored as 2, 4, 1 and compared as 1, 4, 2. The star appears when the device does not
            // reach the latest version.
            newerAvailable =
                !GENLIB__FirmwareVersionAtLeast(held[2], held[1], held[0], latest.version_major,
                                                latest.version_minor, latest.version_patch, true);
            break;
        }
    }
    if (newerAvailable) {
        ui->lblNewFwAvailable->show();
        firmwareCell += QStringLiteral(" *");
    }
    QTableWidgetItem* firmwareItem = cell(firmwareCell);
    firmwareItem->setFlags(ReadOnlyFlags);
    if (newerAvailable) {
        QFont bold = firmwareItem->font();
        bold.setWeight(75);
        firmwareItem->setFont(bold);
    }

    QTableWidgetItem* items[6] = {idItem, ipItem, macItem, descriptionItem, typeItem, firmwareItem};
    // While duplicates exist the kind colours are left out, so red on the clashing cells is the
    // only colour in these rows.
    if (m_bDuplicates) {
        if (idShared)
            markRed(idItem);
        if (ipShared)
            markRed(ipItem);
        if (descriptionShared)
            markRed(descriptionItem);
    } else if (kindColour(typeOfDevice).isValid()) {
        for (QTableWidgetItem* item : items)
            item->setBackground(kindColour(typeOfDevice));
    }
    // From here the table owns the items and deletes them when they are replaced or cleared.
    for (int c = 0; c < 6; ++c)
        table->setItem(row, c, items[c]);

    // The settings column: a marker item tells the row's button what it does.
    auto* marker = new QTableWidgetItem();
    marker->setFlags(Qt::ItemIsEnabled);
    table->setItem(row, ColumnSettings, marker);
    // Duplicates give a blank disabled button. Otherwise class 0 gives Update, and classes 2 and 3
    // give Edit Properties as long as no device on the site has old firmware; if one has, a class
    // 3 device gets a blank disabled button too. Any other class gets no button and an unset
    // marker.
    QPushButton* button = nullptr;
    if (m_bDuplicates) {
        button = new QPushButton(table);
        button->setEnabled(false);
    } else if (firmwareClass == 0) {
        button = new QPushButton(tr("Update"), table);
        marker->setData(Qt::UserRole, QStringLiteral("update"));
    } else if ((firmwareClass == 2 || firmwareClass == 3) && !oldFirmwareOnSite) {
        button = new QPushButton(tr("Edit Properties"), table);
        marker->setData(Qt::UserRole, QStringLiteral("properties"));
    } else if (firmwareClass == 2 || firmwareClass == 3) {
        button = new QPushButton(table);
        button->setEnabled(false);
    }
    if (button) {
        // Only a working button is mapped. Its click carries no row, so the mapper looks up the
        // number stored here for the sending button and passes it on through mappedInt.
        if (button->isEnabled()) {
            connect(button, &QPushButton::clicked, m_rowButtonMapper, qOverload<>(&QSignalMapper::map),
                    Qt::AutoConnection);
            m_rowButtonMapper->setMapping(button, row);
        }
        // The button lies over the marker item, which can still be read beneath it, and now
        // belongs to the table.
        table->setCellWidget(row, ColumnSettings, button);
    }
}

// Takes an edit through a fixed order of checks: muted, offline, well formed, unique. Only then is
// DeviceParamChanged sent. The device list is not written here; the cell already shows the new
// text, and OnSetPrecedentValueOnDevicesTable can put the old value back later.
void MainWindow::OnTableNorvaDevicesCellChanged(int ChangedRow, int ChangedColumn)
{
    if (m_cellEditsMuted > 0)
        return;
    qCDebug(lumaqDebug) << "MainWindow::OnTableNorvaDevicesCellChanged";
    QTableWidget* table = ui->tableNorvaDevices;
    const QTableWidgetItem* macItem = table->item(ChangedRow, ColumnMac);
    const QTableWidgetItem* changed = table->item(ChangedRow, ChangedColumn);
    if (!macItem || !changed || !m_devices)
        return;
    const QString mac = macItem->text();
    const QTableWidgetItem* idItem = table->item(ChangedRow, ColumnId);
    // Read after the edit, so if the ID cell is the one that changed this is already the new ID.
    // The MAC sent along with it is what still names the device.
    const unsigned short id =
        static_cast<unsigned short>((idItem ? idItem->text() : QString()).toInt(nullptr, 10));
    QString newText = changed->text();

    // A refused value: say why and show the device's own value again.
    auto refuse = [&](const QString& text, unsigned char kind) {
        OnViewMessageBox(text, kind);
        putDeviceListValueBack(ChangedRow, ChangedColumn, mac);
    };
    if (m_bOfflineMode) {
        return refuse(tr("Device settings cannot be changed from here while in OFFLINE MODE, "
                         "please open the device property window instead"),
                      1);
    }

    // A value another row already shows is refused; an accepted one clears the marks it resolves.
    auto takeUnique = [&](const QString& previousText, const QString& usedText) {
        // newText is captured by reference, so a description that has been shortened is compared
        // in its shortened form.
        if (IsValueUsedMoreThanOnceOnDevicesTable(newText, ChangedColumn)) {
            refuse(usedText, 1);
            return false;
        }
        if (m_bDuplicates)
            ClearDuplicateMarksOnDevicesTable(previousText, newText, ChangedColumn);
        return true;
    };
    // Taken while the list still holds the old value, which takeUnique needs to find the other
    // cells marked for it.
    const NorvaDevice previous = m_devices->GetDeviceInfo(mac);
    // The type inside depends on the column: an unsigned short for the ID, four raw bytes for the
    // IP, a string for the description. A receiver has to unpack it accordingly.
    QVariant value;
    switch (ChangedColumn) {
    case ColumnId:
        if (!CheckIfDeviceIdTextIsValid(newText))
            return refuse(tr("Uncorrect Device ID"), 2);
        if (!takeUnique(QString::number(previous.DeviceID), tr("Device ID already used")))
            return;
        value = QVariant::fromValue<unsigned short>(id);
        break;
    case ColumnIp:
        if (!GENLIB__IsValidDeviceIpAddress(newText, true))
            return refuse(tr("Uncorrect Device IP"), 2);
        if (!takeUnique(previous.IpAddress_Str, tr("Device IP already used")))
            return;
        value = Extract_TheFourNumbersFromIpAddress(newText);
        break;
    case ColumnDescription:
        if (newText.size() > MaxDescriptionLength) {
            OnViewMessageBox(tr("Device Description too long, it will be trunked (Max lenght is 31)"), 2);
            newText = newText.left(MaxDescriptionLength);
            // The shortened text goes into the cell before the uniqueness test, which expects to
            // find the edited cell among its matches. With the long text still there, one other
            // row with the same 31 characters would count only once and be missed.
            setCellText(ChangedRow, ChangedColumn, newText);
        }
        if (newText.isEmpty())
            return refuse(tr("Device Description cannot be empty"), 2);
        // An empty answer means the text is accepted; otherwise it is the message to show.
        if (const QString refusal = DeviceTextInput::refusal(newText); !refusal.isEmpty())
            return refuse(refusal, 2);
        if (!takeUnique(previous.Description, tr("Device Description already used")))
            return;
        value = newText;
        break;
    default:
        return;
    }

    emit DeviceParamChanged(mac, id, static_cast<unsigned short>(ChangedColumn), value);
}

// The index is a table column, the same number that DeviceParamChanged sends. A MAC that no row
// shows any more, as after a new discovery, is ignored.
void MainWindow::OnSetPrecedentValueOnDevicesTable(unsigned short DeviceParamIndex, QString DeviceMAC_Str)
{
    const int row = rowOfMac(DeviceMAC_Str);
    if (row < 0)
        return;
    putDeviceListValueBack(row, DeviceParamIndex, DeviceMAC_Str);
}

void MainWindow::OnUpdate_MainWindow_TableRow(QString DeviceMAC_Str, QString DeviceID, QString DeviceIP,
                                              QString DeviceDescription)
{
    const int row = rowOfMac(DeviceMAC_Str);
    if (row < 0) {
        qCDebug(lumaqDebug) << "ERROR IN MainWindow::OnUpdate_MainWindow_TableRow";
        return;
    }
    // setCellText mutes its own change, so these values do not come back as edits of the
    // installer.
    setCellText(row, ColumnId, DeviceID);
    setCellText(row, ColumnIp, DeviceIP);
    setCellText(row, ColumnDescription, DeviceDescription);
}

void MainWindow::OnBtnEditDevicePropertiesPressed(int ItemRow)
{
    const QTableWidgetItem* macItem = ui->tableNorvaDevices->item(ItemRow, ColumnMac);
    if (!macItem || !m_devices)
        return;
    const NorvaDevice device = m_devices->GetDeviceInfo(macItem->text());
    // The form is opened with the configuration address, a separate field from the IpAddress_Str
    // shown in the IP column.
    const QString ip = device.ConfigurationIpAddress_Str;
    switch (device.TypeOfDevice) {
    case 0xBB:
        emit GetOutdoorPanelDetails_AndShowForm(device.DeviceID, ip);
        break;
    case 0xAA:
    case 0xDD:
        emit GetIntercomDetails_AndShowForm(device.DeviceID, ip);
        break;
    case 0xCC:
        emit GetIoModuleDetails_AndShowForm(device.DeviceID, ip);
        break;
    case 0xEE:
        emit GetIpInterfaceDetails_AndShowForm(device.DeviceID, ip);
        break;
    default:
        break;
    }
}

void MainWindow::OnBtnUpdateDeviceFirmwarePressed(int ItemRow)
{
    const QTableWidgetItem* macItem = ui->tableNorvaDevices->item(ItemRow, ColumnMac);
    if (!macItem || !m_devices)
        return;
    const QString mac = macItem->text();
    const unsigned short id = m_devices->GetDeviceParameter_DeviceID(mac);
    const unsigned short modelId = m_devices->GetDeviceParameter_ModelID(mac);
    const QString startDir =
        m_settings.GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH));
    const QString title = QStringLiteral("Lumaq Revura");
    Prompts& prompts = Prompts::instance();
    // The firmware file picked and confirmed (and remembered for the next time); empty: none.
    auto confirmedFirmwareFile = [&](const QString& filter) {
        const QString path = prompts.openFileName(this, tr("Open Firmware File"), startDir, filter);
        if (path.isEmpty() ||
            !OnViewMessageBox_YesOrNo(
                title, tr("The device will be put in firmware update mode, are you sure to continue?"), 2))
            return QString();
        // Reached only after Yes, so a file that was picked and then declined does not become the
        // next starting folder.
        m_settings.SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH), path);
        return path;
    };

    // Tested before the keyboard, so holding Shift makes no difference for these two models.
    if (modelId == 24 || modelId == 27) {
        const QString path = confirmedFirmwareFile(tr("Norva Update Files (*.tgz)"));
        if (!path.isEmpty())
            emit PutDeviceInBootloaderModeAndStartUpdateProcessRPI(id, path);
        return;
    }

    if (QGuiApplication::keyboardModifiers() == Qt::ShiftModifier) {
        if (!OnViewMessageBox_YesOrNo(
                title,
                tr("The device will be put in firmware update mode, and this program will be "
                   "closed, are you sure to continue?"),
                2))
            return;
        emit PutDeviceInBootloaderMode(id);
        close();
        return;
    }

    if (!emit CheckIfCurrentNetworkCardHasTheTzMagicIP()) {
        prompts.message(
            this, Prompts::Icon::Warning, title,
            tr("The IP address of the PC's network card must be set to 172.20.0.1 for device firmware "
               "updates"));
        return;
    }
    const QString path = confirmedFirmwareFile(tr("Norva Update Files (*.tzfw; *.hex)"));
    if (!path.isEmpty())
        emit PutDeviceInBootloaderModeAndStartUpdateProcess(id, path);
}
