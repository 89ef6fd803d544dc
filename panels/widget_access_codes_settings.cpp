/*
 * Lists a device's access codes in a table and edits one row at a time through a form.
 * SetWidgetParameters loads users and codes and has to come first, since every handler returns
 * early while m_files is null. The form has two modes: with m_newCode set, a save appends at row
 * m_count; otherwise it rewrites an existing row. Changes to the fields just validate and switch
 * the Save button, while Save, Remove and Empty write to the file table and emit FileChanged. File
 * rows 0 to m_count - 1 are the ones in use, and table row i shows file row i.
 */
#include "widget_access_codes_settings.h"

#include "ui_widget_access_codes_settings.h"

#include "doorpaneltables.h"
#include "loadguard.h"
#include "panelmessages.h"
#include "richtext.h"

#include "common/devicetextcodec.h"
#include "common/genlib_tablerows.h"

#include <QDebug>
#include <QHeaderView>

namespace {

namespace Code = DoorPanelTables::AccessCode;
namespace User = DoorPanelTables::User;
const QString kCodes = DoorPanelTables::AccessCodesFile;
const QString kUsers = DoorPanelTables::UsersFile;
const QString kSeparator = QStringLiteral(" -  ");

// Joins two bytes, low byte first; the row must be long enough to hold both. The uint8_t casts
// matter where char is signed: bytes 0x90 0x01 give 0x0190, but a sign-extended 0x90 would turn
// the result into 0xFF90.
uint16_t userIdOf(const QByteArray& row)
{
    return uint16_t(uint8_t(row.at(int(User::Id))) | (uint8_t(row.at(int(User::Id) + 1)) << 8));
}

QString userNameOf(const QByteArray& row)
{
    const QByteArray field = row.mid(int(User::Description), int(User::DescriptionWidth));
    // The name need not end in a zero byte: one that fills the whole field is taken at full width.
    const int end = field.indexOf('\0');
    return DeviceTextCodec::fromDevice(end < 0 ? field : field.left(end));
}

} // namespace

widget_access_codes_settings::widget_access_codes_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_access_codes_settings)
{
    // The on_..._clicked slots have no connect call below because setupUi links them to the
    // buttons by object name; renaming a button or its slot breaks that link.
    ui->setupUi(this);
    // Index 0 means enabled and index 1 disabled; the code that loads a row and the resets to
    // index 0 depend on this order.
    ui->cmbAccessCode__CodeIsEnabled->addItems({tr("Yes"), tr("No")});
    connect(ui->tableAccessCodes, &QTableWidget::cellPressed, this,
            &widget_access_codes_settings::OnTableCellPressed);
    connect(ui->txtAccessCode, &QLineEdit::textChanged, this,
            &widget_access_codes_settings::OnTxtAccessCode_TextChanged);
    connect(ui->cmbUser, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &widget_access_codes_settings::OnCmbAccessCode__User_CurrentIndexChanged);
    connect(ui->cmbAccessCode__CodeIsEnabled, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &widget_access_codes_settings::OnCmbAccessCode__CodeIsEnabled_CurrentIndexChanged);
    connect(ui->cmbAccessCode__RelayToTrig, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &widget_access_codes_settings::OnCmbAccessCode__RelayToTrigID_CurrentIndexChanged);
}

widget_access_codes_settings::~widget_access_codes_settings()
{
    delete ui;
}

// Builds the view anew at each call instead of keeping it in a member, so no view outlives a
// change of m_files.
DeviceTableFile widget_access_codes_settings::codes() const
{
    return DeviceTableFile::over(m_files, kCodes, DeviceTableFile::Copy::Local, Code::RowSize);
}

void widget_access_codes_settings::ResetEditingArea()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->groupAddOrEditAccessCode, ui->btnReadAccessCodesTable,
                                         ui->btnWriteAccessCodesTable, ui->btnEmptyAccessCodesTable})
        w->hide();
    // The guard stays in place to the end of the method, so it covers every field reset below.
    LoadGuard guard = LoadGuard::forFields(this);
    ui->txtAccessCode->clear();
    ui->lblAccessCodeWarnings->clear();
    m_files = nullptr;
    m_capacity = m_count = 0;
    m_selectedRow = -1;
    InitTable();
    ui->cmbAccessCode__CodeIsEnabled->setCurrentIndex(0);
    ui->cmbAccessCode__RelayToTrig->setCurrentIndex(0);
    ui->cmbUser->setCurrentIndex(0);
}

void widget_access_codes_settings::InitTable()
{
    QTableWidget* t = ui->tableAccessCodes;
    t->clearContents();
    t->setRowCount(0);
    // Columns are code, relay, user and enabled, the same order as the texts in SetTableRow.
    const int widths[] = {90, 150, 180, 60};
    for (int c = 0; c < 4; ++c)
        t->setColumnWidth(c, widths[c]);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setFocusPolicy(Qt::NoFocus);
    // The table stays disabled until InitAndFillTable has put rows in it.
    t->setEnabled(false);
}

void widget_access_codes_settings::SetWidgetParameters(uint16_t deviceId, QWidget* owner,
                                                       NorvaDevice_FileManager* files,
                                                       const QString& relay1Name, const QString& relay2Name)
{
    qDebug() << "widget_access_codes_settings::SetWidgetParameters  RICHIAMATA DI NUOVO";
    m_deviceId = deviceId;
    m_owner = owner;
    // The reset must come before m_files is stored, because it sets that pointer to null and both
    // counts to 0.
    ResetEditingArea();
    m_files = files;
    LoadGuard guard = LoadGuard::forFields(this);

    // Users: copies of the rows in use, so nothing points into the file table afterwards.
    const DeviceTableFile users =
        DeviceTableFile::over(m_files, kUsers, DeviceTableFile::Copy::Local, User::RowSize);
    // m_users and the combo box are filled in step, so a combo index is also an index into
    // m_users. Saving a code relies on this to find the user's ID.
    ui->cmbUser->clear();
    m_users.clear();
    for (uint32_t r = 0; r < users.rowsInUse(); ++r) {
        m_users.append(users.rowBytes(r));
        ui->cmbUser->addItem(userNameOf(m_users.last()));
        ui->cmbUser->setItemData(ui->cmbUser->count() - 1, RichText::plainToolTip(userNameOf(m_users.last())),
                                 Qt::ToolTipRole);
    }
    const DeviceTableFile table = codes();
    // Capacity counts the rows the file can hold and m_count the rows in use; a new code needs
    // m_count to be below capacity.
    m_capacity = table.rowCount();
    m_count = table.rowsInUse();
    // The relay names have to be set before the table is filled, since SetTableRow reads them
    // through relayName.
    m_relay1Name = relay1Name;
    m_relay2Name = relay2Name;
    InitAndFillTable();
    ui->cmbAccessCode__RelayToTrig->clear();
    // Index 0 stands for relay 1 and index 1 for relay 2. The file stores 1 or 2, hence the
    // subtraction on loading and the addition on saving.
    ui->cmbAccessCode__RelayToTrig->addItems(
        {QStringLiteral("1") + kSeparator + relay1Name, QStringLiteral("2") + kSeparator + relay2Name});
    ui->groupAddOrEditAccessCode->show();
    ui->tableAccessCodes->clearSelection();
    ui->btnEmptyAccessCodesTable->show();

    // These checks follow the filling of the table, so the rows in use stay visible even when
    // editing is refused. The first check that fails supplies the message.
    if (!table.isWellFormed()) {
        disableEditor(PanelMessages::tableFileProblemText(table.shape(), kCodes));
        return;
    }
    if (m_capacity == 0) {
        disableEditor(tr("The file \"%1\" holds no rows: access codes cannot be added").arg(kCodes));
        return;
    }
    if (m_users.isEmpty()) {
        disableEditor(tr("Please create at least one user first"));
        return;
    }
    // A full table has no room for a new code, so its first row is opened for editing; row 0
    // exists because capacity is not 0 here. Otherwise the form waits, disabled, for the Create
    // button.
    if (m_count >= m_capacity) {
        ui->tableAccessCodes->selectRow(0);
        OnTableCellPressed(0, 0);
    } else {
        m_newCode = true;
        ui->btnCreateNewAccessCode->setEnabled(true);
        ui->btnRemoveAccessCode->setEnabled(false);
        ui->btnSaveAccessCode->setEnabled(false);
        setEditorEnabled(false);
    }
}

void widget_access_codes_settings::disableEditor(const QString& reason)
{
    qDebug() << "widget_access_codes_settings:" << reason;
    // In new-code mode the three combo box handlers skip validation, so they leave the reason text
    // and the Save button alone.
    m_newCode = true;
    for (QPushButton* b : {ui->btnCreateNewAccessCode, ui->btnSaveAccessCode, ui->btnRemoveAccessCode})
        b->setEnabled(false);
    setEditorEnabled(false);
    // Emptying needs rows but no users, so it stays available whenever the file has any capacity.
    ui->btnEmptyAccessCodesTable->setEnabled(m_capacity > 0);
    ui->lblAccessCodeWarnings->setText(reason);
}

void widget_access_codes_settings::setEditorEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->txtAccessCode, ui->cmbAccessCode__CodeIsEnabled,
                                                      ui->cmbAccessCode__RelayToTrig, ui->cmbUser})
        w->setEnabled(enabled);
}

// Takes a relay index counted from 0. A stored relay byte of 0 becomes 255 after the subtraction
// and cast in InitAndFillTable, and like any index other than 0 or 1 it gives an empty name.
QString widget_access_codes_settings::relayName(unsigned char relayIndex) const
{
    return relayIndex == 0 ? m_relay1Name : relayIndex == 1 ? m_relay2Name : QString();
}

// Returns the first match if an ID occurs twice, and -1 if it is absent, which a combo box takes
// as no selection.
int widget_access_codes_settings::userIndex(uint16_t id) const
{
    for (int i = 0; i < m_users.size(); ++i) {
        if (userIdOf(m_users[i]) == id)
            return i;
    }
    return -1;
}

// Sets *found in both cases, so callers can tell a missing user from a real name; the returned
// text is fit for display either way.
QString widget_access_codes_settings::userName(uint16_t id, bool* found) const
{
    const int i = userIndex(id);
    *found = i >= 0;
    return i >= 0 ? userNameOf(m_users[i]) : tr("USER NOT FOUND");
}

void widget_access_codes_settings::InitAndFillTable()
{
    QTableWidget* t = ui->tableAccessCodes;
    // Painting is suspended while the rows are built and must be switched on again at the end, or
    // the page would stop refreshing.
    setUpdatesEnabled(false);
    const DeviceTableFile table = codes();
    t->setRowCount(int(m_count));
    t->setEnabled(true);
    for (uint32_t r = 0; r < m_count; ++r) {
        bool found = false;
        const QString user = userName(table.uint16LeAt(r, Code::User), &found);
        if (!found)
            qDebug() << "widget_access_codes_settings::InitAndFillTable()     ERROR, UTENTE NON TROVATO";
        SetTableRow(table.byteAt(r, Code::Enabled) != 0, table.deviceTextAt(r, Code::Code, Code::CodeWidth),
                    static_cast<unsigned char>(table.byteAt(r, Code::Relay) - 1), user, int(r));
    }
    t->show();
    setUpdatesEnabled(true);
}

void widget_access_codes_settings::SetTableRow(bool enabled, const QString& code, unsigned char relayIndex,
                                               const QString& user, int row)
{
    QTableWidget* t = ui->tableAccessCodes;
    const QString texts[] = {code, relayName(relayIndex), user, enabled ? tr("Yes") : tr("No")};
    for (int c = 0; c < 4; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        // Leaving out the editable flag keeps cells from being typed into directly; changes go
        // through the form and its validation.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignCenter);
        if (c == 1 || c == 2)
            item->setToolTip(RichText::plainToolTip(texts[c]));
        // The table widget owns the item and deletes the one it replaces, so a row can be set
        // again after an edit without leaking.
        t->setItem(row, c, item);
    }
    t->setRowHeight(row, 18);
}

void widget_access_codes_settings::OnTableCellPressed(int row, int)
{
    const DeviceTableFile table = codes();
    // The row is checked against the rows in use, not the capacity, so an unused row cannot be
    // opened.
    if (!m_files || row < 0 || uint32_t(row) >= m_count || m_users.isEmpty())
        return;
    const uint32_t r = uint32_t(row);
    m_selectedRow = row;
    qDebug() << "ROW SELECTED: " << row;
    // Validation skips the selected row just when this flag is false, so both it and m_selectedRow
    // must be set before the user can edit.
    m_newCode = false;
    {
        LoadGuard guard{ui->txtAccessCode, ui->cmbAccessCode__CodeIsEnabled, ui->cmbAccessCode__RelayToTrig,
                        ui->cmbUser};
        ui->txtAccessCode->setText(table.deviceTextAt(r, Code::Code, Code::CodeWidth));
        ui->cmbAccessCode__CodeIsEnabled->setCurrentIndex(table.byteAt(r, Code::Enabled) == 1 ? 0 : 1);
        const int relay = table.byteAt(r, Code::Relay) - 1;
        // A stored relay other than 1 or 2 shows as no selection instead of passing for a valid
        // relay.
        ui->cmbAccessCode__RelayToTrig->setCurrentIndex(relay == 0 || relay == 1 ? relay : -1);
        // A code whose user is gone shows no user; saving it keeps the stored reference.
        const int user = userIndex(table.uint16LeAt(r, Code::User));
        if (user < 0)
            qDebug() << "widget_access_codes_settings::OnTableCellPressed()     ERROR, UTENTE NON TROVATO";
        ui->cmbUser->setCurrentIndex(user);
    }
    ui->btnCreateNewAccessCode->setEnabled(true);
    // Save stays off until a field changes; the change handlers then validate the code and enable
    // it.
    ui->btnSaveAccessCode->setEnabled(false);
    ui->btnRemoveAccessCode->setEnabled(true);
    ui->lblAccessCodeWarnings->clear();
    setEditorEnabled(true);
}

bool widget_access_codes_settings::ValidateAccessCode(const QString& code, QString* message) const
{
    message->clear();
    // Empty text is invalid but leaves the message blank, so a fresh form shows no warning.
    if (code.isEmpty())
        return false;
    for (const QChar c : code) {
        // Comparing with 0 and 9 rejects digits of other scripts, which QChar::isDigit would
        // accept and toLatin1 below could not convert.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            *message = tr("Access Code contains forbidden characters");
            return false;
        }
    }
    if (code.size() < 3) {
        *message = tr("Access Codes must be at least 3 digit");
        return false;
    }
    if (code.size() > 6) {
        *message = tr("Access Code must be 3 - 6 digits");
        return false;
    }
    const DeviceTableFile table = codes();
    const QByteArray bytes = code.toLatin1();
    // The search covers the whole file, passing over rows whose code starts with a zero byte. The
    // row being edited is left out, or its own code would count as a duplicate: with row 2 holding
    // 1234, saving 1234 there is allowed, while in new-code mode it is refused.
    for (uint32_t r = 0; r < table.rowCount(); ++r) {
        if (!m_newCode && int(r) == m_selectedRow)
            continue;
        if (table.byteAt(r, Code::Code) != 0 && table.textAt(r, Code::Code, Code::CodeWidth) == bytes) {
            *message = tr("Access Code already used");
            return false;
        }
    }
    return true;
}

void widget_access_codes_settings::CheckEditedAccessCode()
{
    QString message;
    const bool valid = ValidateAccessCode(ui->txtAccessCode->text(), &message);
    ui->lblAccessCodeWarnings->setText(message);
    ui->btnSaveAccessCode->setEnabled(valid);
}

void widget_access_codes_settings::OnTxtAccessCode_TextChanged(QString)
{
    if (!m_files)
        return;
    CheckEditedAccessCode();
}

void widget_access_codes_settings::OnCmbAccessCode__User_CurrentIndexChanged(int)
{
    // A new code gets its Save button from the text handler. For an existing row, changing a combo
    // box alone must also enable Save, and this call does that as long as the code is valid.
    if (m_files && !m_newCode)
        CheckEditedAccessCode();
}

void widget_access_codes_settings::OnCmbAccessCode__CodeIsEnabled_CurrentIndexChanged(int)
{
    if (m_files && !m_newCode)
        CheckEditedAccessCode();
}

void widget_access_codes_settings::OnCmbAccessCode__RelayToTrigID_CurrentIndexChanged(int)
{
    if (m_files && !m_newCode)
        CheckEditedAccessCode();
}

void widget_access_codes_settings::on_btnCreateNewAccessCode_clicked()
{
    if (!m_files || m_users.isEmpty() || m_capacity == 0)
        return;
    if (m_count >= m_capacity) {
        PanelMessages::showMessageBox(this, tr("NO MORE SPACE FOR NEW CODES!"), 2);
        return;
    }
    {
        // User and relay are left as they were, so several codes in a row can be entered for the
        // same user and relay.
        LoadGuard guard{ui->txtAccessCode, ui->cmbAccessCode__CodeIsEnabled};
        ui->txtAccessCode->clear();
        ui->cmbAccessCode__CodeIsEnabled->setCurrentIndex(0);
    }
    // Save stays off until a valid code is typed, and Remove has no row to act on in this mode.
    for (QPushButton* b : {ui->btnCreateNewAccessCode, ui->btnSaveAccessCode, ui->btnRemoveAccessCode})
        b->setEnabled(false);
    ui->lblAccessCodeWarnings->clear();
    setEditorEnabled(true);
    ui->tableAccessCodes->clearSelection();
    ui->tableAccessCodes->scrollToBottom();
    m_newCode = true;
    m_selectedRow = -1;
    ui->txtAccessCode->setFocus();
}

void widget_access_codes_settings::on_btnSaveAccessCode_clicked()
{
    if (!m_files)
        return;
    DeviceTableFile table = codes();
    QString message;
    const QString code = ui->txtAccessCode->text();
    // The target row is checked again: a file of the moment, never a row past its end.
    const int row = m_newCode ? int(m_count) : ui->tableAccessCodes->currentRow();
    // A new code goes to the row just after those in use: with 4 codes in rows 0 to 3 it is
    // written to row 4, which needs a capacity of at least 5. An existing row must also lie below
    // m_count.
    if (!ValidateAccessCode(code, &message) || row < 0 || uint32_t(row) >= table.rowCount() ||
        (!m_newCode && uint32_t(row) >= m_count)) {
        CheckEditedAccessCode();
        return;
    }
    const uint32_t r = uint32_t(row);
    // This has to be read before clearRow wipes the row, because it is the fallback when no user
    // is selected.
    const uint16_t previousUser = table.uint16LeAt(r, Code::User);
    int user = ui->cmbUser->currentIndex();
    // A new code has no earlier user to keep, so it takes the first one in the list. An existing
    // code with no user selected keeps its stored ID through the fallback below.
    if (m_newCode && (user < 0 || user >= m_users.size())) {
        qDebug() << "ERRORE CREAZIONE CODICE APRIPORTA";
        user = 0;
    }
    const uint16_t userId = user >= 0 && user < m_users.size() ? userIdOf(m_users[user]) : previousUser;
    const unsigned char relay =
        static_cast<unsigned char>(ui->cmbAccessCode__RelayToTrig->currentIndex() + 1);
    const bool enabled = ui->cmbAccessCode__CodeIsEnabled->currentText() == tr("Yes");
    // The row is cleared first and then written field by field, so nothing of the replaced code is
    // left in it.
    table.clearRow(r);
    table.setByteAt(r, Code::Enabled, enabled ? 1 : 0);
    table.setTextAt(r, Code::Code, Code::CodeWidth, code.toLatin1());
    table.setByteAt(r, Code::Relay, relay);
    table.setUint16LeAt(r, Code::User, userId);

    bool found = false;
    const QString userText = userName(userId, &found);
    if (m_newCode) {
        ++m_count;
        // The row has to exist in the widget before SetTableRow runs, since QTableWidget does not
        // place an item beyond its row count.
        ui->tableAccessCodes->setRowCount(int(m_count));
    }
    SetTableRow(enabled, code, static_cast<unsigned char>(relay - 1), userText, row);

    ui->txtAccessCode->clear(); // through the text handler: clears the message, disables Save
    // While there is room, this call switches to new-code mode but also enables the fields and
    // disables Create. The lines after it reverse both, so the user must press Create before
    // entering another code.
    on_btnCreateNewAccessCode_clicked();
    ui->btnCreateNewAccessCode->setEnabled(true);
    ui->tableAccessCodes->scrollToBottom();
    setEditorEnabled(false);
    emit FileChanged(kCodes);
    ui->btnCreateNewAccessCode->setFocus();
}

void widget_access_codes_settings::on_btnRemoveAccessCode_clicked()
{
    if (!m_files || m_selectedRow < 0 || uint32_t(m_selectedRow) >= m_count)
        return;
    DeviceTableFile table = codes();
    const int row = m_selectedRow;
    // The widget row and the file row are removed under the same index, which keeps later rows of
    // both lined up.
    ui->tableAccessCodes->removeRow(row);
    GENLIB__Delete_FileTable_Local_Row(table.rowDataForWrite(0), Code::RowSize, uint32_t(row),
                                       table.rowCount());
    --m_count;
    // The current row is read after the removal, since Qt may have moved it, and after m_count has
    // dropped, because OnTableCellPressed checks against that count. Removing one of 4 codes
    // leaves m_count at 3, so rows 0 to 2 can be opened.
    const int current = ui->tableAccessCodes->currentRow();
    if (current < 0) {
        m_selectedRow = -1;
        emit FileChanged(kCodes);
        on_btnCreateNewAccessCode_clicked();
        ui->btnCreateNewAccessCode->setEnabled(true);
        return;
    }
    qDebug() << "ORA LA RIGA CORRENTE E' " << current;
    OnTableCellPressed(current, 0);
    emit FileChanged(kCodes);
}

void widget_access_codes_settings::on_btnEmptyAccessCodesTable_clicked()
{
    if (!m_files)
        return;
    if (!PanelMessages::askYesOrNo(this, QStringLiteral("Lumaq Revura"),
                                   tr("Are you sure you want to delete the Access Codes Table?"), 2))
        return;
    DeviceTableFile table = codes();
    qDebug() << "NUM OF ROWS " << m_capacity;
    // All rows are cleared, not just those in use, because the duplicate check also searches the
    // whole file.
    for (uint32_t r = 0; r < table.rowCount(); ++r)
        table.clearRow(r);
    m_count = 0;
    emit FileChanged(kCodes);
    ui->tableAccessCodes->clearContents();
    ui->tableAccessCodes->setRowCount(0);
    m_newCode = true;
    m_selectedRow = -1;
    // Adding a code needs a user and a row to hold it, the same two conditions that
    // on_btnCreateNewAccessCode_clicked checks.
    const bool editable = !m_users.isEmpty() && m_capacity > 0;
    ui->btnCreateNewAccessCode->setEnabled(editable);
    ui->btnRemoveAccessCode->setEnabled(false);
    ui->btnSaveAccessCode->setEnabled(false);
    {
        LoadGuard guard{ui->txtAccessCode};
        ui->txtAccessCode->clear();
    }
    ui->lblAccessCodeWarnings->clear();
    ui->txtAccessCode->setEnabled(false);
    ui->cmbAccessCode__CodeIsEnabled->setEnabled(false);
    ui->cmbAccessCode__RelayToTrig->setEnabled(false);
}
