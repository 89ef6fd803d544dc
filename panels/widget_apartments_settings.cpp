/*
 * Edits the apartments of a door panel, held in table files that share one row index: apartments,
 * SIP calls and, where supported, cascade. SetWidgetParameters() checks the files and fills the
 * page; pressing a flat then loads its linked intercoms, SIP call and cascade. Edits of a stored
 * flat go into the local copies and are announced with FileChanged. A new flat lives only in the
 * input widgets and the pending SIP fields until it is added as the next row. While m_files is
 * null there is nothing to edit, and the slots that write to the tables return at once.
 */
#include "widget_apartments_settings.h"

#include "ui_widget_apartments_settings.h"

#include "doorpaneltables.h"
#include "loadguard.h"
#include "panelmessages.h"
#include "richtext.h"
#include "widget_door_panel_cascade_settings.h"
#include "widget_door_panel_sip_call_settings.h"

#include "common/appsettings.h"
#include "common/genlib_address.h"
#include "common/genlib_cascade.h"
#include "common/genlib_tablerows.h"
#include "common/genlib_text.h"
#include "registry/devicefieldtext.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QHeaderView>
#include <QVBoxLayout>

#include <cstring>

namespace {

namespace Apt = DoorPanelTables::Apartment;
const QString kApartments = DoorPanelTables::ApartmentsFile;
const QString kSip = DoorPanelTables::SipAddressBookFile;
const QString kCascade = DoorPanelTables::CascadeFile;
const QString kSeparator = QStringLiteral(" -  ");
// A device with this ID is neither offered for linking nor given a flat by the autofill.
constexpr uint16_t kNoId = 65535;
constexpr unsigned char kStandardRingingTime = 20;

// The values are column indexes of tableApartments. Their order has to agree with the widths in
// InitTableApartments(), which go by position: DeleteColumn is 4 and gets the fifth width, 38.
enum Column
{
    NumberColumn,
    NameColumn,
    EnabledColumn,
    CascadeColumn,
    DeleteColumn
};
// Column indexes of tableDevicesLinkedToAFlat, tied in the same way to the widths in
// InitTableDevicesLinkedToAFlat(): UnlinkColumn is 3 and gets 38.
enum LinkedColumn
{
    IdColumn,
    IpColumn,
    DescriptionColumn,
    UnlinkColumn
};

void styleDeleteCell(QTableWidgetItem* item)
{
    // Enabled alone: the cell still reports presses, which is what starts a deletion, but it can
    // be neither selected nor edited.
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(QColor(253, 166, 102));
    QFont font = item->font();
    font.setWeight(75);
    item->setFont(font);
}

QTableWidgetItem* centred(QTableWidgetItem* item)
{
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QByteArray ipBytes(const unsigned char ip[4])
{
    return QByteArray(reinterpret_cast<const char*>(ip), 4);
}

} // namespace

widget_apartments_settings::widget_apartments_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_apartments_settings)
{
    ui->setupUi(this);
    m_offlineMode = AppSettings().GetValue(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED) == QLatin1String("1");
    ui->txtNewFlatName->setMaxLength(31);
    m_cascade = new widget_door_panel_cascade_settings(ui->widgetCascadeSettings);
    auto* cascadeLayout = new QVBoxLayout(ui->widgetCascadeSettings);
    cascadeLayout->setContentsMargins(0, 0, 0, 0);
    cascadeLayout->addWidget(m_cascade);
    m_sipCall = new widget_door_panel_sip_call_settings(ui->widgetDoorPanelSipCallSettings);
    connect(m_sipCall, &widget_door_panel_sip_call_settings::ButtonOrApt__SipCall_ParametersChanged, this,
            &widget_apartments_settings::OnButtonOrApt__SipCall_ParametersChanged);
    connect(m_cascade, &widget_door_panel_cascade_settings::MemorySection__CascadeParametersChanged, this,
            &widget_apartments_settings::OnMemorySection__CascadeParametersChanged);
    connect(ui->tableDevicesLinkedToAFlat, &QTableWidget::cellPressed, this,
            &widget_apartments_settings::OnTableDevicesLinkedToAFlatCellPressed);
    connect(ui->tableApartments, &QTableWidget::cellPressed, this,
            &widget_apartments_settings::OnTableApartmentsCellPressed);
    // cellChanged is also raised when code sets or alters an item, not only by the user. Code that
    // fills or corrects this table therefore does so under a LoadGuard; otherwise its own changes
    // would be handled as edits and written back.
    connect(ui->tableApartments, &QTableWidget::cellChanged, this,
            &widget_apartments_settings::OnTableApartmentsCellChanged);
    m_cascade->hide();
}

widget_apartments_settings::~widget_apartments_settings()
{
    delete ui;
}

// Builds new views on each call instead of keeping them in members. rows is the smallest row count
// of the tables in use, so an index below it exists in each of them: 200 apartment rows, 200 SIP
// rows and 150 cascade rows give 150.
widget_apartments_settings::Files widget_apartments_settings::files() const
{
    Files f;
    using Copy = DeviceTableFile::Copy;
    f.apartments = DeviceTableFile::over(m_files, kApartments, Copy::Local, Apt::RowSize);
    f.sip = DeviceTableFile::over(m_files, kSip, Copy::Local, DoorPanelTables::SipCall::RowSize);
    f.rows = qMin(f.apartments.rowCount(), f.sip.rowCount());
    // Without cascade support both cascade views stay default constructed and do not limit rows,
    // so code that reads them has to test m_cascadeSupported first.
    if (m_cascadeSupported) {
        f.cascade = DeviceTableFile::over(m_files, kCascade, Copy::Local, DoorPanelTables::Cascade::RowSize);
        f.deviceCascade =
            DeviceTableFile::over(m_files, kCascade, Copy::Remote, DoorPanelTables::Cascade::RowSize);
        f.rows = qMin(f.rows, f.cascade.rowCount());
    }
    return f;
}

// Reports the first table that is not well formed, in the order apartments, SIP, cascade. An empty
// string means the page can be edited. The cascade file is judged only where the device supports
// it, so a bad or absent one does not block other devices.
QString widget_apartments_settings::fileProblem(const Files& f) const
{
    if (!f.apartments.isWellFormed())
        return PanelMessages::tableFileProblemText(f.apartments.shape(), kApartments);
    if (!f.sip.isWellFormed())
        return PanelMessages::tableFileProblemText(f.sip.shape(), kSip);
    if (m_cascadeSupported && !f.cascade.isWellFormed())
        return PanelMessages::tableFileProblemText(f.cascade.shape(), kCascade);
    return QString();
}

// A stored count of 200 comes back as 16, which keeps the loops over linked entries inside their
// own row.
int widget_apartments_settings::linkedCount(const DeviceTableFile& apartments, uint32_t flat) const
{
    // A count above 16 would name entries of the next row.
    return qMin<int>(apartments.byteAt(flat, Apt::Count), Apt::MaxEntries);
}

// ---------------------------------------------------------------------------------------------
// Loading and resetting

void widget_apartments_settings::ResetEditingArea()
{
    {
        // Without the guard, clearing the field would run on_txtNewFlatID_textChanged(), which
        // validates the empty text against the tables and shows the warning label.
        LoadGuard guard{ui->txtNewFlatID};
        ui->txtNewFlatID->clear();
    }
    ui->txtNewFlatName->clear();
    ui->chkNewFlatEnable->setChecked(true);
    ui->cmbAvailableIntercomsToAddToAFlat->clear();
    ui->cmbAvailableIntercomsToAddToAFlat->setEnabled(false);
    ui->btnAddIntercomToFlat->setEnabled(false);
    ui->groupCreateNewApartment->setEnabled(false);
    ui->groupDevicesLinkedToAnApartment->setEnabled(false);
    m_sipCall->UpdateWidget(false, m_directIpCallsSupported, -1, 0, QString());
    ui->lblIntercomsCalledBy->hide();
    ui->btnAddNewApartment->setEnabled(false);
    ui->lblNewFlatWarnings->clear();
    ui->lblNewFlatWarnings->hide();
    m_flats = 0;
    m_currentFlat = 0;
    m_newFlatMode = false;
    // From here on, slots that begin with a test of m_files do nothing until SetWidgetParameters()
    // supplies tables again.
    m_files = nullptr;
    ui->btnEmptyApartmentsTable->setEnabled(false);
    ui->btnAutofillApartmentsTable->setEnabled(false);
    ui->groupApartmentsTable->setEnabled(false);
    m_cascade->hide();
    InitTableApartments();
    InitTableDevicesLinkedToAFlat();
}

// The order of the steps matters. The support flags come first because files() and the reset use
// them, and m_files is set after ResetEditingArea(), which nulls it. If a table is malformed,
// m_files goes back to null, the groups stay disabled as the reset left them and label_8 gives the
// reason. devices may be null; the list of linkable intercoms is then empty.
void widget_apartments_settings::SetWidgetParameters(NorvaDevice_FileManager* filesTable,
                                                     bool sipCallsEditable, NorvaDevices* devices,
                                                     bool cascadeSupported, bool leadingZeroAllowed,
                                                     bool directIpCallsSupported)
{
    m_cascadeSupported = cascadeSupported;
    m_leadingZeroAllowed = leadingZeroAllowed;
    m_directIpCallsSupported = directIpCallsSupported;
    ResetEditingArea();
    m_files = filesTable;
    m_sipCallsEditable = sipCallsEditable;

    const Files f = files();
    m_problem = fileProblem(f);
    ui->label_8->setText(m_problem.isEmpty() ? tr("To edit settings, please select one apartment")
                                             : m_problem);
    if (!m_problem.isEmpty()) {
        qDebug() << "widget_apartments_settings::SetWidgetParameters" << m_problem;
        m_files = nullptr;
        return;
    }
    m_loading = true;
    m_linkable = devices ? devices->GetDeviceList_IntercomsAndIoModules(m_offlineMode)
                         : QVector<address_book_device_info_typedef>();
    ui->btnEmptyApartmentsTable->setEnabled(true);
    ui->btnAutofillApartmentsTable->setEnabled(true);
    ui->tableDevicesLinkedToAFlat->setEnabled(true);
    ui->groupCreateNewApartment->setEnabled(true);
    ui->groupDevicesLinkedToAnApartment->setEnabled(true);
    ui->groupApartmentsTable->setEnabled(true);
    FillTableApartments();

    ui->groupCreateNewApartment->show();
    ui->cmbAvailableIntercomsToAddToAFlat->setEnabled(false);
    ui->btnAddIntercomToFlat->setEnabled(false);
    {
        LoadGuard guard{ui->txtNewFlatID};
        ui->txtNewFlatID->clear();
    }
    ui->txtNewFlatName->clear();
    ui->chkNewFlatEnable->setEnabled(true);
    ui->btnCreateNewApartment->show();
    ui->tableDevicesLinkedToAFlat->setRowCount(0);
    // The linked table has just been emptied, so nothing counts as linked and each intercom with a
    // usable ID is offered.
    FillAvailableIntercoms_ForNewFlat();
    ui->lblIntercomsCalledBy->setText(tr("Call Intercoms:"));
    ui->lblIntercomsCalledBy->show();
    // The cascade panel needs its rows before the first flat is pressed below, because that press
    // calls CurrentFlat_Changed() on it.
    if (m_cascadeSupported)
        loadCascadePanel(uint32_t(m_flats), m_flats > 0 ? uint8_t(linkedCount(f.apartments, 0)) : 0);

    // An empty table opens ready for a new flat. Otherwise the press handler is called directly,
    // since selectRow() only moves the highlight and raises no cellPressed.
    if (ui->tableApartments->rowCount() == 0) {
        m_newFlatMode = true;
        on_btnCreateNewApartment_clicked();
    } else {
        m_newFlatMode = false;
        OnTableApartmentsCellPressed(0, 0);
        ui->tableApartments->selectRow(0);
    }
    // Cleared only after the first flat has been shown. Any earlier, and a change signal from the
    // cascade panel while it loads would be announced as an edit of the cascade file.
    m_loading = false;
}

// Gives the cascade panel two callables, one for the local and one for the device rows, in place
// of fixed pointers. Each call builds the views again and returns a pointer to row 0 together with
// the number of usable rows.
void widget_apartments_settings::loadCascadePanel(uint32_t flatCount, unsigned char intercomCount)
{
    // The panel asks for the rows at every use: the file table may hand out new buffers.
    auto rows = [this](DeviceTableFile::Copy copy) {
        // copy is captured by value, so each callable keeps its own choice of table after this
        // method has returned. this is captured too, so the callables must not be used after the
        // widget is gone.
        return [this, copy] {
            const Files f = files();
            DeviceTableFile t = copy == DeviceTableFile::Copy::Local ? f.cascade : f.deviceCascade;
            // f.rows takes only local tables into account, and the device copy may be shorter: 100
            // rows there against an f.rows of 150 give 100.
            const uint32_t count = qMin(t.rowCount(), f.rows);
            unsigned char* data = count > 0 ? t.rowDataForWrite(0) : nullptr;
            if (!data && count > 0 && copy == DeviceTableFile::Copy::Remote)
                data = const_cast<unsigned char*>(t.rowData(0)); // read only: the device's copy
            // The count falls to 0 whenever no pointer was obtained, so the panel is not told of
            // rows it cannot reach.
            return CascadeRows{data, data ? count : 0};
        };
    };
    m_cascade->SetWidgetParameters(0, intercomCount, flatCount, rows(DeviceTableFile::Copy::Local),
                                   rows(DeviceTableFile::Copy::Remote), true, true);
}

void widget_apartments_settings::InitTableApartments()
{
    QTableWidget* t = ui->tableApartments;
    LoadGuard guard{t};
    t->clearContents();
    t->setRowCount(0);
    t->setFocusPolicy(Qt::NoFocus);
    const int widths[] = {60, 222, 22, 20, 38};
    for (int c = 0; c < 5; ++c)
        t->setColumnWidth(c, widths[c]);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table is left disabled. FillTableApartments() enables it again, so an Init without a
    // following fill leaves it greyed out.
    t->setEnabled(false);
}

void widget_apartments_settings::InitTableDevicesLinkedToAFlat()
{
    // No guard here, unlike in InitTableApartments(): the constructor connects only cellPressed of
    // this table, and changes made by code do not raise that signal.
    QTableWidget* t = ui->tableDevicesLinkedToAFlat;
    t->clearContents();
    t->setRowCount(0);
    t->setFocusPolicy(Qt::NoFocus);
    const int widths[] = {40, 90, 162, 38};
    for (int c = 0; c < 4; ++c)
        t->setColumnWidth(c, widths[c]);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Creates five new items for a row that must already exist, so callers set the row count first.
// setItem() gives the items to the table, which deletes those it replaces. Callers also hold the
// LoadGuard, since each setItem() raises cellChanged.
void widget_apartments_settings::SetTableApartmentsRow(bool enabled, const QString& number,
                                                       const QString& name, bool cascadeOn, int row)
{
    QTableWidget* t = ui->tableApartments;
    const Qt::ItemFlags editable = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    // Without ItemIsEditable the user can toggle the check box but cannot type text beside it.
    const Qt::ItemFlags checkable = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    auto* numberItem = centred(new QTableWidgetItem(number));
    numberItem->setFlags(editable);
    auto* nameItem = centred(new QTableWidgetItem(name));
    nameItem->setFlags(editable);
    // Qt renders a tool tip that looks like HTML as rich text, so the name goes through
    // plainToolTip() and is not set as it is.
    nameItem->setToolTip(RichText::plainToolTip(name));
    auto* enabledItem = centred(new QTableWidgetItem(QString()));
    enabledItem->setFlags(checkable);
    enabledItem->setCheckState(enabled ? Qt::Checked : Qt::Unchecked);
    auto* cascadeItem = centred(new QTableWidgetItem(QString()));
    cascadeItem->setFlags(checkable);
    cascadeItem->setCheckState(cascadeOn ? Qt::Checked : Qt::Unchecked);
    auto* deleteItem = centred(new QTableWidgetItem(QStringLiteral("X")));
    styleDeleteCell(deleteItem);
    t->setItem(row, NumberColumn, numberItem);
    t->setItem(row, NameColumn, nameItem);
    t->setItem(row, EnabledColumn, enabledItem);
    t->setItem(row, CascadeColumn, cascadeItem);
    t->setItem(row, DeleteColumn, deleteItem);
    t->setRowHeight(row, 18);
}

void widget_apartments_settings::FillTableApartments()
{
    QTableWidget* t = ui->tableApartments;
    LoadGuard guard{t};
    // Repainting is off while rows are added one at a time. It has to be switched on again at the
    // end, or the page would stop showing changes.
    setUpdatesEnabled(false);
    const Files f = files();
    // The number of flats is not stored anywhere; it is counted from the rows. With numbers in
    // rows 0, 1, 2 and 4 and none in row 3, the loop stops at 3, m_flats is 3 and row 4 is not
    // shown.
    m_flats = 0;
    t->setEnabled(true);
    // Flats are packed from the front; a row after the first empty one is not a flat.
    for (uint32_t i = 0; i < f.rows && f.apartments.byteAt(i, Apt::Number) != 0; ++i) {
        ++m_flats;
        t->setRowCount(m_flats);
        // The support flag is tested first so that no row is read from the default constructed
        // cascade view.
        const bool cascadeOn =
            m_cascadeSupported && GENLIB__Get_CascadeRow_Mode(f.cascade.rowData(i), 0) != 0;
        SetTableApartmentsRow(f.apartments.byteAt(i, Apt::Enabled) != 0,
                              f.apartments.deviceTextAt(i, Apt::Number, Apt::NumberWidth),
                              f.apartments.deviceTextAt(i, Apt::Name, Apt::NameWidth), cascadeOn, int(i));
    }
    t->show();
    setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Selecting, editing and deleting flats

void widget_apartments_settings::OnTableApartmentsCellPressed(int row, int column)
{
    // This handler is also called directly by other methods to load a flat, so the row is checked
    // here and not left to the table. Rows from m_flats up have no flat behind them.
    if (!m_files || row < 0 || row >= m_flats)
        return;
    // Handled before m_currentFlat is changed: deleteFlat() still needs to know which flat was
    // shown, and it loads the flat that takes over by itself.
    if (column == DeleteColumn) {
        deleteFlat(row);
        return;
    }
    m_currentFlat = row;
    m_newFlatMode = false;
    // Leaves the entry of a new flat. The number and name fields are emptied and disabled, so text
    // typed for a flat that was not added is lost.
    SetNewFlatEditingEnabled(false);
    ui->lblIntercomsCalledBy->setText(tr("Call Intercoms:"));
    ui->lblIntercomsCalledBy->show();
    FillTableDevicesLinkedToAFlat(row);
    FillAvailableIntercoms_ForFlat(row);
    const Files f = files();
    if (m_cascadeSupported) {
        m_cascade->CurrentFlat_Changed(uint32_t(row), uint8_t(linkedCount(f.apartments, uint32_t(row))));
        emit CascadeIsEnabled_OnCurrentSelectedFlat(
            GENLIB__Get_CascadeRow_Mode(f.cascade.rowData(uint32_t(row)), 0) != 0);
    }
    // Type 0 stands for no call and leaves the text empty; the ID or address is read from the row
    // only for other types.
    const unsigned char type = GENLIB__Get_TableSipAddressBookElement__Type(f.sip.rowData(uint32_t(row)), 0);
    const QString text = type != 0 ? GENLIB__Get_TableSipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(
                                         f.sip.rowData(uint32_t(row)), 0)
                                   : QString();
    m_sipCall->UpdateWidget(m_sipCallsEditable, m_directIpCallsSupported, row, type, text);
}

// Removes a flat by moving each later row one place forward and clearing the last, so the flats
// stay packed from the front. With 5 flats, deleting row 1 copies row 2 to 1, 3 to 2 and 4 to 3,
// then clears row 4. This is done here for the apartments and SIP tables; the cascade is left to
// RemoveFlat() of its panel.
void widget_apartments_settings::deleteFlat(int row)
{
    // Still the flat shown before the press, because the press handler branches off to here before
    // it assigns m_currentFlat. It is used to put the selection back if the user declines.
    const int previous = m_currentFlat;
    const QTableWidgetItem* number = ui->tableApartments->item(row, NumberColumn);
    if (!PanelMessages::askYesOrNo(
            this, QStringLiteral("Lumaq Revura"),
            tr("Are you sure you want to delete apartment ") + (number ? number->text() : QString()), 1)) {
        // The flat shown before stays the current one.
        if (!m_newFlatMode && previous < m_flats)
            ui->tableApartments->selectRow(previous);
        else
            ui->tableApartments->clearSelection();
        return;
    }
    Files f = files();
    {
        LoadGuard guard{ui->tableApartments};
        ui->tableApartments->removeRow(row);
    }
    const int n = m_flats;
    for (int r = row; r < n - 1; ++r) {
        f.apartments.setBytesAt(uint32_t(r), 0, f.apartments.rowBytes(uint32_t(r + 1)));
        f.sip.setBytesAt(uint32_t(r), 0, f.sip.rowBytes(uint32_t(r + 1)));
    }
    f.apartments.clearRow(uint32_t(n - 1));
    f.sip.clearRow(uint32_t(n - 1));
    // Lowered before the next flat is loaded, since the press handler compares the row with
    // m_flats.
    m_flats = n - 1;
    // Read after removeRow(), so this is the row the table has made current since then, or -1 if
    // it has none.
    const int current = ui->tableApartments->currentRow();
    if (m_cascadeSupported)
        m_cascade->RemoveFlat(uint32_t(row));
    if (current < 0 || m_flats == 0) {
        ui->cmbAvailableIntercomsToAddToAFlat->setEnabled(false);
        ui->btnAddIntercomToFlat->setEnabled(false);
        InitTableDevicesLinkedToAFlat();
        ui->lblIntercomsCalledBy->setText(QString());
        emit CascadeIsEnabled_OnCurrentSelectedFlat(false);
        m_sipCall->UpdateWidget(m_sipCallsEditable, m_directIpCallsSupported, -1, 0, QString());
    } else {
        // The index is limited to the last remaining flat: with 4 left it is at most 3.
        // NumberColumn is passed because DeleteColumn would ask for another deletion.
        OnTableApartmentsCellPressed(qMin(current, m_flats - 1), NumberColumn);
    }
    emit FileChanged(kApartments);
    emit FileChanged(kSip);
    if (m_cascadeSupported)
        emit FileChanged(kCascade);
}

// Stores the edit of one cell in the local tables. Number and name are validated first, and
// refused text is replaced by what the table still holds. Both cases end in setText() on the same
// item, which would call this handler again if the guard were not held.
void widget_apartments_settings::OnTableApartmentsCellChanged(int row, int column)
{
    if (!m_files || row < 0 || row >= m_flats)
        return;
    QTableWidget* t = ui->tableApartments;
    QTableWidgetItem* item = t->item(row, column);
    if (!item)
        return;
    Files f = files();
    const uint32_t flat = uint32_t(row);
    switch (column) {
    case NumberColumn: {
        LoadGuard guard{t};
        // Upper case comes before validation, so 12ab is checked, stored and shown as 12AB.
        const QString text = item->text().toUpper();
        QString message;
        const unsigned char code = GENLIB__ValidateApartmentNumber(text, m_leadingZeroAllowed, &message,
                                                                   f.apartments.rowData(0), f.rows);
        if (code == 0 && f.apartments.setTextAt(flat, Apt::Number, Apt::NumberWidth, text.toLatin1())) {
            item->setText(text);
            emit FileChanged(kApartments);
        } else {
            PanelMessages::showMessageBox(this, message, 2);
            item->setText(f.apartments.deviceTextAt(flat, Apt::Number, Apt::NumberWidth));
        }
        break;
    }
    case NameColumn: {
        LoadGuard guard{t};
        const QString text = item->text();
        QString message;
        const unsigned char code =
            GENLIB__ValidateApartmentName(text, &message, f.apartments.rowData(0), f.rows);
        // Passing the validation is not enough: the name must also fit the device's field in its
        // own character coding. check() supplies the bytes that are stored, or the character that
        // stands in the way.
        const DeviceFieldText::Check fit = DeviceFieldText::check(text, Apt::NameWidth);
        if (code == 0 && fit.fit != DeviceFieldText::Fit::Fits)
            message = PanelMessages::characterNotAllowedText(fit.badCharacter);
        if (code == 0 && fit.fit == DeviceFieldText::Fit::Fits) {
            f.apartments.setTextAt(flat, Apt::Name, Apt::NameWidth, fit.bytes);
            item->setToolTip(RichText::plainToolTip(text));
            emit FileChanged(kApartments);
        } else {
            PanelMessages::showMessageBox(this, message, 2);
            item->setText(f.apartments.deviceTextAt(flat, Apt::Name, Apt::NameWidth));
        }
        break;
    }
    case EnabledColumn:
        f.apartments.setByteAt(flat, Apt::Enabled, item->checkState() == Qt::Checked ? 1 : 0);
        emit FileChanged(kApartments);
        // Makes the ticked flat the current one, so the linked devices, SIP call and cascade on
        // the page belong to the row that was edited.
        OnTableApartmentsCellPressed(row, EnabledColumn);
        t->selectRow(row);
        break;
    case CascadeColumn:
        // Ticking writes the standard mode for as many intercoms as are linked to the flat, and
        // unticking clears the cascade row. The row is also compared with the cascade table's own
        // length before a pointer to it is taken.
        if (m_cascadeSupported && flat < f.cascade.rowCount()) {
            unsigned char* cascadeRow = f.cascade.rowDataForWrite(flat);
            if (item->checkState() == Qt::Checked)
                GENLIB__Set_CascadeRow_StandardMode(cascadeRow, uint8_t(linkedCount(f.apartments, flat)), 0,
                                                    kStandardRingingTime);
            else
                GENLIB__Clear_CascadeRow(cascadeRow, 0);
        } else {
            PanelMessages::showMessageBox(this, PanelMessages::firmwareUnsupportedChoiceText(), 2);
            // Takes the tick back through the guarded setter; a plain setCheckState() would enter
            // this handler again and show the message a second time.
            setCascadeCellChecked(row, false);
        }
        // Runs after the row has been written or cleared, so that CurrentFlat_Changed() makes the
        // cascade panel follow the new state.
        OnTableApartmentsCellPressed(row, CascadeColumn);
        t->selectRow(row);
        break;
    default:
        break;
    }
}

// Answers from the tick shown in the table, not from the cascade file. A missing cell counts as
// off.
bool widget_apartments_settings::cascadeCellChecked(int flat) const
{
    const QTableWidgetItem* item = ui->tableApartments->item(flat, CascadeColumn);
    return item && item->checkState() == Qt::Checked;
}

// Changes only the tick. The guard keeps the change handler from running, so the cascade row in
// the file stays as it is; a caller that wants it cleared has to call
// OnTableApartmentsCellChanged() itself, as the unlinking code does.
void widget_apartments_settings::setCascadeCellChecked(int flat, bool checked)
{
    QTableWidgetItem* item = ui->tableApartments->item(flat, CascadeColumn);
    if (!item)
        return;
    LoadGuard guard{ui->tableApartments};
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// ---------------------------------------------------------------------------------------------
// Linked devices

QString widget_apartments_settings::descriptionOf(uint16_t id) const
{
    // The first device with the ID wins. An ID that is stored in a flat but absent from the list
    // still gets a row with the fallback text, so the user can see the link and remove it.
    for (const address_book_device_info_typedef& d : m_linkable) {
        if (d.DeviceID == id)
            return d.Description;
    }
    return tr("Intercom Not Found");
}

void widget_apartments_settings::AddRowToTableDevicesLinkedToAFlat(uint16_t id, const unsigned char ip[4],
                                                                   const QString& description, int row)
{
    QTableWidget* t = ui->tableDevicesLinkedToAFlat;
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    auto* idItem = centred(new QTableWidgetItem(QString::number(id)));
    idItem->setFlags(shown);
    // The number is kept beside its text, so later readers, such as the code that stores a new
    // flat, get it back without parsing what is displayed.
    idItem->setData(Qt::UserRole, int(id));
    auto* ipItem = centred(new QTableWidgetItem(GENLIB__IpAddressToString(ip)));
    ipItem->setFlags(shown);
    // The record's own address bytes travel with the row, never re-read from its text.
    ipItem->setData(Qt::UserRole, ipBytes(ip));
    auto* descriptionItem = centred(new QTableWidgetItem(description));
    descriptionItem->setFlags(shown);
    descriptionItem->setToolTip(RichText::plainToolTip(description));
    auto* unlinkItem = centred(new QTableWidgetItem(QStringLiteral("X")));
    styleDeleteCell(unlinkItem);
    t->setItem(row, IdColumn, idItem);
    t->setItem(row, IpColumn, ipItem);
    t->setItem(row, DescriptionColumn, descriptionItem);
    t->setItem(row, UnlinkColumn, unlinkItem);
    t->setRowHeight(row, 18);
}

void widget_apartments_settings::FillTableDevicesLinkedToAFlat(int flat)
{
    const Files f = files();
    QTableWidget* t = ui->tableDevicesLinkedToAFlat;
    setUpdatesEnabled(false);
    t->clearContents();
    const int count = linkedCount(f.apartments, uint32_t(flat));
    t->setRowCount(count);
    for (int j = 0; j < count; ++j) {
        // Entry j starts EntrySize times j bytes after Entries. It begins with the device ID, low
        // byte first, so the bytes 2C 01 read as 300, and the four address bytes follow at offset
        // 2.
        const uint32_t entry = Apt::Entries + Apt::EntrySize * uint32_t(j);
        const uint16_t id = f.apartments.uint16LeAt(uint32_t(flat), entry);
        const QByteArray ip = f.apartments.bytesAt(uint32_t(flat), entry + 2, 4);
        AddRowToTableDevicesLinkedToAFlat(id, reinterpret_cast<const unsigned char*>(ip.constData()),
                                          descriptionOf(id), j);
    }
    setUpdatesEnabled(true);
}

// Rebuilds the combo box from m_linkable, leaving out devices without a usable ID and those for
// which linked() returns true. The box and the Add button start disabled and are enabled by the
// first entry added, so both stay off when everything is linked already.
void widget_apartments_settings::fillAvailableIntercoms(
    const std::function<bool(const address_book_device_info_typedef&)>& linked)
{
    QComboBox* combo = ui->cmbAvailableIntercomsToAddToAFlat;
    combo->setEnabled(false);
    combo->clear();
    ui->btnAddIntercomToFlat->setEnabled(false);
    if (m_linkable.isEmpty()) {
        // This entry carries no item data, by which takeSelectedIntercom() recognises it and
        // returns -1.
        combo->addItem(tr("No Intercoms Found"));
        combo->setCurrentIndex(0);
        return;
    }
    for (int i = 0; i < m_linkable.size(); ++i) {
        const address_book_device_info_typedef& d = m_linkable[i];
        if (d.DeviceID == kNoId || linked(d))
            continue;
        // The index into m_linkable is stored with the entry because skipped devices shift the
        // positions: if device 0 is already linked, combo entry 0 carries the index 1.
        combo->addItem(QString::number(d.DeviceID) + kSeparator + d.Description, i);
        combo->setItemData(combo->count() - 1, RichText::plainToolTip(d.Description), Qt::ToolTipRole);
        combo->setEnabled(true);
        ui->btnAddIntercomToFlat->setEnabled(true);
    }
}

// A flat that has not been added has no row in the file, so its links are taken from the table on
// the page. Both ID and address have to match: a device that shares only the ID with a listed one
// is still offered.
void widget_apartments_settings::FillAvailableIntercoms_ForNewFlat()
{
    QTableWidget* t = ui->tableDevicesLinkedToAFlat;
    fillAvailableIntercoms([t](const address_book_device_info_typedef& d) {
        for (int r = 0; r < t->rowCount(); ++r) {
            const QTableWidgetItem* id = t->item(r, IdColumn);
            const QTableWidgetItem* ip = t->item(r, IpColumn);
            if (id && ip && id->data(Qt::UserRole).toInt() == d.DeviceID &&
                ip->data(Qt::UserRole).toByteArray() == ipBytes(d.IpAddress))
                return true;
        }
        return false;
    });
}

// For a stored flat the links come from its row in the apartments table, and the ID alone decides.
// A device stays out of the list even if its address now differs from the one stored with the
// link.
void widget_apartments_settings::FillAvailableIntercoms_ForFlat(int flat)
{
    const Files f = files();
    const int count = linkedCount(f.apartments, uint32_t(flat));
    fillAvailableIntercoms([&](const address_book_device_info_typedef& d) {
        for (int j = 0; j < count; ++j) {
            if (f.apartments.uint16LeAt(uint32_t(flat), Apt::Entries + Apt::EntrySize * uint32_t(j)) ==
                d.DeviceID)
                return true;
        }
        return false;
    });
}

// Moves the selected intercom from the combo box to the end of the linked table and returns its
// index in m_linkable. It returns -1, with nothing changed, if no usable entry is selected. Only
// widgets are touched; writing the link to the file is up to the caller.
int widget_apartments_settings::takeSelectedIntercom()
{
    QComboBox* combo = ui->cmbAvailableIntercomsToAddToAFlat;
    const int index = combo->currentIndex();
    const QVariant data = combo->itemData(index);
    if (index < 0 || !data.isValid() || data.toInt() >= m_linkable.size())
        return -1;
    if (combo->count() == 1)
        ui->btnAddIntercomToFlat->setEnabled(false);
    // data was copied out of the entry above, so the device index is still available once the
    // entry is gone.
    combo->removeItem(index);
    const int device = data.toInt();
    QTableWidget* t = ui->tableDevicesLinkedToAFlat;
    const int row = t->rowCount();
    t->setRowCount(row + 1);
    const address_book_device_info_typedef& d = m_linkable[device];
    AddRowToTableDevicesLinkedToAFlat(d.DeviceID, d.IpAddress, d.Description, row);
    return device;
}

void widget_apartments_settings::on_btnAddIntercomToFlat_clicked()
{
    if (!m_files)
        return;
    const Files f = files();
    // The links of a new flat are counted in the widget and those of a stored flat in its row.
    // With 16 present the next one is refused, since its entry would lie outside the row.
    const int count = m_newFlatMode ? ui->tableDevicesLinkedToAFlat->rowCount()
                                    : linkedCount(f.apartments, uint32_t(m_currentFlat));
    if (count >= Apt::MaxEntries) {
        PanelMessages::showMessageBox(this, tr("Cannot add more than %1 devices").arg(Apt::MaxEntries), 2);
        return;
    }
    if (m_newFlatMode)
        AddSelectedIntercom_ToNewFlat();
    else
        AddSelectedIntercom_ToFlat(m_currentFlat);
}

void widget_apartments_settings::AddSelectedIntercom_ToNewFlat()
{
    const int device = takeSelectedIntercom();
    if (device < 0)
        return;
    // The proposal is made only for the first link and only while both fields are empty, so
    // nothing the user typed is overwritten. The row count already includes the device just taken,
    // hence the comparison with 1.
    if (!ui->txtNewFlatID->text().isEmpty() || !ui->txtNewFlatName->text().isEmpty() ||
        ui->tableDevicesLinkedToAFlat->rowCount() != 1)
        return;
    // The first device proposes its ID and description for the new flat, unless a flat has them.
    const QString number = QString::number(m_linkable[device].DeviceID);
    const QString name = m_linkable[device].Description;
    bool collides = false;
    for (int r = 0; r < ui->tableApartments->rowCount(); ++r) {
        const QTableWidgetItem* n = ui->tableApartments->item(r, NumberColumn);
        const QTableWidgetItem* m = ui->tableApartments->item(r, NameColumn);
        if ((n && n->text() == number) || (m && m->text() == name)) {
            PanelMessages::showMessageBox(this, tr("Apartment ID (or Name) already exist"), 1);
            collides = true;
        }
    }
    if (collides)
        return;
    // Set without a guard on purpose of effect: the text slot has to run here, as it validates the
    // number and enables the button that adds the flat.
    ui->txtNewFlatID->setText(number);
    ui->txtNewFlatName->setText(DeviceFieldText::cutToField(name, Apt::NameWidth));
}

// Appends the selected intercom to a stored flat. The click handler has already refused a full
// row, so count is at most 15 here and the new entry still fits.
void widget_apartments_settings::AddSelectedIntercom_ToFlat(int flat)
{
    Files f = files();
    const uint32_t row = uint32_t(flat);
    const int count = linkedCount(f.apartments, row);
    const int device = takeSelectedIntercom();
    if (device < 0)
        return;
    const address_book_device_info_typedef& d = m_linkable[device];
    // The first free entry has the index count: with 3 devices linked (indexes 0 to 2) the new one
    // goes to index 3, and the stored count becomes 4.
    const uint32_t entry = Apt::Entries + Apt::EntrySize * uint32_t(count);
    f.apartments.setUint16LeAt(row, entry, d.DeviceID);
    f.apartments.setBytesAt(row, entry + 2, ipBytes(d.IpAddress));
    // Clears the two bytes after the address, so nothing from an earlier use of this entry remains
    // beside the new link.
    f.apartments.setBytesAt(row, entry + 6, QByteArray(2, '\0'));
    f.apartments.setByteAt(row, Apt::Count, uint8_t(count + 1));
    // A cascade that is on has to follow the number of linked intercoms. The panel is given the
    // new total here, whereas RemoveMonitor_FromThisFlat() is given the index of the entry that
    // went.
    if (cascadeCellChecked(flat))
        m_cascade->AddMonitor_ToThisFlat(uint8_t(count + 1));
    emit FileChanged(kApartments);
}

void widget_apartments_settings::OnTableDevicesLinkedToAFlatCellPressed(int row, int column)
{
    QTableWidget* t = ui->tableDevicesLinkedToAFlat;
    if (!m_files || column != UnlinkColumn || row < 0 || row >= t->rowCount())
        return;
    // A new flat has nothing stored yet, so it is enough to drop the row from the widget and offer
    // the device again.
    if (m_newFlatMode) {
        t->removeRow(row);
        FillAvailableIntercoms_ForNewFlat();
        return;
    }
    Files f = files();
    const int flat = m_currentFlat;
    const uint32_t r = uint32_t(flat);
    const int n = linkedCount(f.apartments, r);
    if (row >= n)
        return;
    t->removeRow(row);
    // Closes the gap so that the entries in use stay at the front. With 4 devices and entry 1
    // unlinked, entries 2 and 3 move to 1 and 2, entry 3 is zeroed and the count becomes 3.
    for (int j = row; j < n - 1; ++j)
        f.apartments.setBytesAt(
            r, Apt::Entries + Apt::EntrySize * uint32_t(j),
            f.apartments.bytesAt(r, Apt::Entries + Apt::EntrySize * uint32_t(j + 1), Apt::EntrySize));
    f.apartments.setBytesAt(r, Apt::Entries + Apt::EntrySize * uint32_t(n - 1),
                            QByteArray(int(Apt::EntrySize), '\0'));
    f.apartments.setByteAt(r, Apt::Count, uint8_t(n - 1));
    if (cascadeCellChecked(flat)) {
        if (n - 1 < 2) {
            // Fewer than two intercoms cannot ring in turns: the cascade goes off as if unticked.
            setCascadeCellChecked(flat, false);
            // Called by hand because the guarded setter above raised no signal; this is the step
            // that clears the cascade row. The handler also loads the flat again, so the shortened
            // list and its count must be in the file by now.
            OnTableApartmentsCellChanged(flat, CascadeColumn);
        } else {
            m_cascade->RemoveMonitor_FromThisFlat(uint8_t(row));
        }
    }
    // The list is built from the stored row, so it is refilled after the entry has been removed
    // there; the unlinked device can then be chosen again.
    FillAvailableIntercoms_ForFlat(flat);
    emit FileChanged(kApartments);
}

// ---------------------------------------------------------------------------------------------
// Creating flats

void widget_apartments_settings::SetNewFlatEditingEnabled(bool enabled)
{
    ui->btnAddNewApartment->setVisible(enabled);
    // Disabled even when editing is switched on. on_txtNewFlatID_textChanged() enables it once a
    // valid number has been entered.
    ui->btnAddNewApartment->setEnabled(false);
    {
        LoadGuard guard{ui->txtNewFlatID};
        ui->txtNewFlatID->clear();
    }
    ui->txtNewFlatName->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->txtNewFlatID, ui->txtNewFlatName, ui->lblNewApt__ID,
                                                      ui->lblNewApt__Name, ui->chkNewFlatEnable}) {
        // The fields are shown in either case; only whether they can be used follows the argument.
        w->show();
        w->setEnabled(enabled);
    }
    ui->chkNewFlatEnable->setChecked(enabled);
    ui->lblNewFlatWarnings->hide();
}

// Starts a new flat by clearing the input fields, the linked devices and the pending SIP call.
// Nothing is written to the tables, so leaving again without adding the flat changes no file. It
// is also called from code when no flat is left to show.
void widget_apartments_settings::on_btnCreateNewApartment_clicked()
{
    if (!m_files)
        return;
    m_newFlatMode = true;
    SetNewFlatEditingEnabled(true);
    // Emptied before the combo box is filled, because the filter for a new flat compares the
    // devices with the rows of this table.
    ui->tableDevicesLinkedToAFlat->setRowCount(0);
    FillAvailableIntercoms_ForNewFlat();
    ui->tableApartments->clearSelection();
    ui->lblIntercomsCalledBy->setText(tr("Call Intercoms:"));
    ui->lblIntercomsCalledBy->show();
    // Dropped so that a call entered for an earlier flat that was not added does not end up in
    // this one.
    m_pendingSipType = 0;
    m_pendingSipText.clear();
    m_sipCall->UpdateWidget(m_sipCallsEditable, m_directIpCallsSupported, 0, 0, QString());
    if (m_cascadeSupported)
        emit CascadeIsEnabled_OnCurrentSelectedFlat(false);
}

void widget_apartments_settings::on_txtNewFlatID_textChanged(QString text)
{
    // At most six characters are kept, in upper case and without anything that is not a
    // hexadecimal digit: 12-ab becomes 12AB.
    QString t = text.left(6).toUpper();
    GENLIB__RemoveNonHexCharacters(t);
    {
        LoadGuard guard{ui->txtNewFlatID};
        // Writing the corrected text back would raise textChanged and enter this slot again if the
        // field were not guarded.
        ui->txtNewFlatID->setText(t);
    }
    ui->lblNewFlatWarnings->show();
    const Files f = files();
    QString message;
    const unsigned char code =
        GENLIB__ValidateApartmentNumber(t, m_leadingZeroAllowed, &message, f.apartments.rowData(0), f.rows);
    // Code 3 is a refusal without a text: the label stays empty, yet the button below remains
    // disabled because only code 0 enables it.
    ui->lblNewFlatWarnings->setText(code == 0 || code == 3 ? QString() : message);
    ui->btnAddNewApartment->setEnabled(code == 0 && m_files);
}

void widget_apartments_settings::OnTextBoxParameter_TextEdited(QString) {}

// Writes one SIP row from a call type and its text. NoCall clears the row, and an unknown type
// leaves it untouched. The method emits nothing, so callers announce the change with FileChanged.
void widget_apartments_settings::storeSipCall(DeviceTableFile& sip, uint32_t row, unsigned char type,
                                              const QString& text)
{
    unsigned char* rowData = sip.rowDataForWrite(row);
    if (!rowData)
        return;
    switch (type) {
    case widget_door_panel_sip_call_settings::SipId:
        GENLIB__Set_TableSipAddressBookElement__SipID(rowData, text, 0);
        break;
    case widget_door_panel_sip_call_settings::DirectIp:
        GENLIB__Set_TableSipAddressBookElement__DirectIpAndPort(rowData, text, 0);
        break;
    case widget_door_panel_sip_call_settings::NoCall:
        GENLIB__Clear_TableSipAddressBookElement(rowData, 0);
        break;
    default:
        break;
    }
}

// Turns the entered data into a stored flat. All checks come before the first write, so a refusal
// leaves the tables as they were. The new flat takes row m_flats, the first one after the packed
// flats, which keeps the table free of gaps.
void widget_apartments_settings::on_btnAddNewApartment_clicked()
{
    if (!m_files)
        return;
    Files f = files();
    const QString name = ui->txtNewFlatName->text();
    QString message;
    if (GENLIB__ValidateApartmentName(name, &message, f.apartments.rowData(0), f.rows) != 0) {
        PanelMessages::showMessageBox(this, message, 2);
        return;
    }
    const DeviceFieldText::Check fit = DeviceFieldText::check(name, Apt::NameWidth);
    if (fit.fit != DeviceFieldText::Fit::Fits) {
        PanelMessages::showMessageBox(this, PanelMessages::characterNotAllowedText(fit.badCharacter), 2);
        return;
    }
    // Usable rows run from 0 to f.rows - 1. With 150 of them, a 150th flat still goes into row 149
    // and the next one is refused.
    if (uint32_t(m_flats) >= f.rows) {
        PanelMessages::showMessageBox(this, tr("NO MORE SPACE FOR NEW APARTMENTS!"), 2);
        return;
    }
    QTableWidget* linked = ui->tableDevicesLinkedToAFlat;
    // A flat without intercoms is accepted if a SIP call is pending, since it then still has
    // something to call.
    if (linked->rowCount() == 0 && m_pendingSipType == 0) {
        PanelMessages::showMessageBox(this, tr("Please add at least one intercom"), 2);
        return;
    }
    const QString number = ui->txtNewFlatID->text();
    // Validated again on the text as it stands now. A refusal returns without a message box,
    // because the text slot already reports on the number while it is typed.
    if (GENLIB__ValidateApartmentNumber(number, m_leadingZeroAllowed, &message, f.apartments.rowData(0),
                                        f.rows) != 0)
        return;

    const uint32_t k = uint32_t(m_flats);
    // Cleared first because the loop below writes only the ID and address of the linked entries;
    // the rest of the row must not keep older bytes.
    f.apartments.clearRow(k);
    f.apartments.setTextAt(k, Apt::Name, Apt::NameWidth, fit.bytes);
    f.apartments.setTextAt(k, Apt::Number, Apt::NumberWidth, number.toLatin1());
    f.apartments.setByteAt(k, Apt::Enabled, ui->chkNewFlatEnable->isChecked() ? 1 : 0);
    const int count = qMin(linked->rowCount(), Apt::MaxEntries);
    for (int j = 0; j < count; ++j) {
        const uint32_t entry = Apt::Entries + Apt::EntrySize * uint32_t(j);
        f.apartments.setUint16LeAt(k, entry, uint16_t(linked->item(j, IdColumn)->data(Qt::UserRole).toInt()));
        f.apartments.setBytesAt(k, entry + 2, linked->item(j, IpColumn)->data(Qt::UserRole).toByteArray());
    }
    f.apartments.setByteAt(k, Apt::Count, uint8_t(count));
    // Cleared even when SIP calls cannot be edited, so the new flat does not inherit a call left
    // in this row.
    f.sip.clearRow(k);
    if (m_sipCallsEditable)
        storeSipCall(f.sip, k, m_pendingSipType, m_pendingSipText);
    // Counted before the flat is loaded below, as the press handler ignores rows from m_flats up.
    m_flats = int(k) + 1;
    if (m_cascadeSupported)
        m_cascade->AddFlat();

    QTableWidget* t = ui->tableApartments;
    {
        LoadGuard guard{t};
        t->setRowCount(m_flats);
        SetTableApartmentsRow(ui->chkNewFlatEnable->isChecked(), number, name, false, int(k));
    }
    m_currentFlat = int(k);
    t->selectRow(int(k));
    t->scrollToBottom();
    // Has to come after the input fields have been read: loading the flat ends the new-flat mode,
    // which empties the number and name and unticks the enable box.
    OnTableApartmentsCellPressed(int(k), NumberColumn);
    emit FileChanged(kApartments);
    emit FileChanged(kSip);
}

// ---------------------------------------------------------------------------------------------
// SIP calls and cascade

void widget_apartments_settings::OnButtonOrApt__SipCall_ParametersChanged(unsigned char callType,
                                                                          QString text)
{
    if (!m_files)
        return;
    // There is no row to write to yet, so the call is held back until
    // on_btnAddNewApartment_clicked() stores it with the flat.
    if (m_newFlatMode) {
        m_pendingSipType = callType;
        m_pendingSipText = text;
        return;
    }
    // With no flats m_flats is 0, so a change that arrives then is dropped here, as is one with a
    // call type above DirectIp.
    if (m_currentFlat >= m_flats || callType > widget_door_panel_sip_call_settings::DirectIp)
        return;
    Files f = files();
    storeSipCall(f.sip, uint32_t(m_currentFlat), callType, text);
    emit FileChanged(kSip);
}

// Does nothing if the setting is unchanged or no tables are loaded. In the second case the new
// value is not remembered; SetWidgetParameters() brings its own.
void widget_apartments_settings::SipAddressBook__SetEditingEnabled(bool editable)
{
    if (editable == m_sipCallsEditable || !m_files)
        return;
    m_sipCallsEditable = editable;
    if (m_newFlatMode) {
        // The SIP widget is shown empty again below, and the pending call is dropped with it so
        // that both agree.
        m_pendingSipType = 0;
        m_pendingSipText.clear();
        m_sipCall->UpdateWidget(editable, m_directIpCallsSupported, 0, 0, QString());
    } else if (m_flats > 0) {
        const Files f = files();
        const unsigned char* row = f.sip.rowData(uint32_t(m_currentFlat));
        const unsigned char type = GENLIB__Get_TableSipAddressBookElement__Type(row, 0);
        m_sipCall->UpdateWidget(
            editable, m_directIpCallsSupported, 0, type,
            type != 0 ? GENLIB__Get_TableSipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(row, 0)
                      : QString());
    } else {
        m_sipCall->UpdateWidget(editable, m_directIpCallsSupported, 0, 0, QString());
    }
}

void widget_apartments_settings::OnMemorySection__CascadeParametersChanged(bool, bool)
{
    // Loading the page shows the first flat's cascade; that is no edit.
    if (!m_loading)
        emit FileChanged(kCascade);
}

// While a new flat is being entered the answer is false, although m_currentFlat still names the
// flat that was shown before.
bool widget_apartments_settings::Get_CascadeIsEnabled_OnCurrentSelectedFlat() const
{
    if (m_flats == 0 || m_newFlatMode)
        return false;
    return cascadeCellChecked(m_currentFlat);
}

void widget_apartments_settings::UpdateCascadeWidget_OnCurrentSelectedFlat()
{
    if (m_flats == 0 || !m_files || !m_cascadeSupported)
        return;
    const Files f = files();
    m_cascade->CurrentFlat_Changed(uint32_t(m_currentFlat),
                                   uint8_t(linkedCount(f.apartments, uint32_t(m_currentFlat))));
}

// ---------------------------------------------------------------------------------------------
// Emptying and autofill

void widget_apartments_settings::clearAllRows(const Files& f)
{
    qDebug() << "NUM OF ROWS " << f.apartments.rowCount();
    // These are copies of the views, not of the table contents, so clearing rows through them
    // changes the same tables.
    DeviceTableFile tables[] = {f.apartments, f.sip, f.cascade};
    for (DeviceTableFile& t : tables) {
        // The third view is recognised by its address and skipped without cascade support, where
        // it covers no file.
        if (&t == &tables[2] && !m_cascadeSupported)
            continue;
        // Goes through the full length of each table, not just the first m_flats rows, so rows
        // behind the last flat are emptied too.
        for (uint32_t r = 0; r < t.rowCount(); ++r)
            t.clearRow(r);
    }
    // Only the data and the counter are reset here. The table widget and the cascade panel still
    // show the old flats until the caller refreshes them.
    m_flats = 0;
}

void widget_apartments_settings::on_btnEmptyApartmentsTable_clicked()
{
    if (!m_files)
        return;
    if (!PanelMessages::askYesOrNo(this, QStringLiteral("Lumaq Revura"),
                                   tr("Are you sure you want to delete the Apartments Table?"), 2))
        return;
    clearAllRows(files());
    emit FileChanged(kApartments);
    {
        LoadGuard guard{ui->tableApartments};
        ui->tableApartments->setRowCount(0);
    }
    if (m_cascadeSupported) {
        loadCascadePanel(0, 0);
        emit CascadeIsEnabled_OnCurrentSelectedFlat(false);
    }
    // With no flat left to select, the page continues with the entry of a new one.
    on_btnCreateNewApartment_clicked();
}

// Replaces the table with one flat for each linkable intercom, numbered by its ID, named after its
// description and linked to that intercom alone. Intercom 12 with the description Gate becomes
// flat 12, Gate, with one device.
void widget_apartments_settings::on_btnAutofillApartmentsTable_clicked()
{
    if (!m_files)
        return;
    // Tested before anything is asked or cleared, so the existing table survives when there is
    // nothing to fill it with.
    if (m_linkable.isEmpty()) {
        PanelMessages::showMessageBox(this, tr("No intercoms found on this site, cannot do autofill"), 2);
        return;
    }
    if (!PanelMessages::askYesOrNo(
            this, QStringLiteral("Lumaq Revura"),
            tr("The Apartments Table will be deleted, are you sure you want to continue?"), 2))
        return;
    Files f = files();
    clearAllRows(f);
    int leftOut = 0;
    for (const address_book_device_info_typedef& d : m_linkable) {
        if (d.DeviceID == kNoId)
            continue;
        // Goes on counting instead of leaving the loop, because the closing message gives the
        // number: 160 usable intercoms and 150 rows leave out 10.
        if (uint32_t(m_flats) >= f.rows) {
            ++leftOut;
            continue;
        }
        // The row index advances only when a flat is stored. Using the device's position instead
        // would leave an empty row for each skipped one, and FillTableApartments() takes the first
        // empty row as the end.
        const uint32_t k = uint32_t(m_flats);
        f.apartments.setByteAt(k, Apt::Enabled, 1);
        f.apartments.setTextAt(k, Apt::Number, Apt::NumberWidth, QByteArray::number(d.DeviceID));
        // The description is cut to the field first and then checked, as the check supplies the
        // bytes to store.
        f.apartments.setTextAt(
            k, Apt::Name, Apt::NameWidth,
            DeviceFieldText::check(DeviceFieldText::cutToField(d.Description, Apt::NameWidth), Apt::NameWidth)
                .bytes);
        f.apartments.setUint16LeAt(k, Apt::Entries, d.DeviceID);
        f.apartments.setBytesAt(k, Apt::Entries + 2, ipBytes(d.IpAddress));
        f.apartments.setByteAt(k, Apt::Count, 1);
        ++m_flats;
    }
    if (m_cascadeSupported) {
        loadCascadePanel(uint32_t(m_flats), 0);
        emit CascadeIsEnabled_OnCurrentSelectedFlat(false);
    }
    emit FileChanged(kApartments);
    InitTableApartments();
    // Counts m_flats again from the rows just written and enables the table, which
    // InitTableApartments() left disabled.
    FillTableApartments();
    // There may still be no flat, for instance when each device in the list has the ID 65535; the
    // page then opens for a new one.
    if (m_flats > 0) {
        ui->tableApartments->selectRow(0);
        OnTableApartmentsCellPressed(0, NumberColumn);
    } else {
        on_btnCreateNewApartment_clicked();
    }
    if (leftOut > 0)
        PanelMessages::showMessageBox(
            this, tr("The Apartments Table is full, intercoms left out of the autofill: %1").arg(leftOut), 2);
}
