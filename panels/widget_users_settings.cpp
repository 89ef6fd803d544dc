/*
 * Edits a door panel's users in the local copies of its table files. SetWidgetParameters loads the
 * page, and m_newUser then tells two modes apart: entering a new user or editing the row in
 * m_selectedRow. Typing runs the checks that switch the Save button; Save, Remove, Empty and
 * Autofill change the file, bring view and m_inUse into line and emit the signals. Table row n is
 * file row n, and rows 0 to m_inUse - 1 are the used ones. Access codes and RFID tags refer to
 * users by ID, so deleting a user also deletes from those files.
 */
#include "widget_users_settings.h"

#include "ui_widget_users_settings.h"

#include "doorpaneltables.h"
#include "loadguard.h"
#include "panelmessages.h"
#include "richtext.h"

#include "common/genlib_tablerows.h"
#include "registry/devicefieldtext.h"

#include <QDebug>
#include <QHeaderView>

#include <set>

namespace {

using namespace DoorPanelTables;
const QString kUsers = UsersFile;
const QString kCodes = AccessCodesFile;
const QString kTags = RfidTagsFile;
const QString kApartments = ApartmentsFile;
// Autofill source for a panel without an apartments table: 40 EXT. buttons and 2 INT. buttons.
constexpr int kButtons = 42;

} // namespace

widget_users_settings::widget_users_settings(bool HasApartmentsTable, QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_users_settings), m_hasApartmentsTable(HasApartmentsTable)
{
    ui->setupUi(this);
    ui->cmbUserIsEnabled->clear();
    // The order matters: other methods take index 0 as enabled and 1 as disabled. The slots are
    // connected after the filling, so it triggers no check.
    ui->cmbUserIsEnabled->addItems({tr("Yes"), tr("No")});
    // Limits characters, whereas the file field is limited in bytes; storageProblem checks the
    // encoded text.
    ui->txtUserName->setMaxLength(31);
    connect(ui->tableUsers, &QTableWidget::cellPressed, this, &widget_users_settings::OnTableCellPressed);
    connect(ui->txtUserName, &QLineEdit::textChanged, this,
            &widget_users_settings::OnTxtUsername_TextChanged);
    connect(ui->cmbUserIsEnabled, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &widget_users_settings::OnCmbUserIsEnabled_CurrentIndexChanged);
}

widget_users_settings::~widget_users_settings()
{
    delete ui;
}

DeviceTableFile widget_users_settings::table(const QString& name, uint32_t rowSize) const
{
    return DeviceTableFile::over(m_files, name, DeviceTableFile::Copy::Local, rowSize);
}

DeviceTableFile widget_users_settings::users() const
{
    return table(kUsers, User::RowSize);
}

// Puts the page into the unloaded state. With m_files null, the button slots and
// OnTableCellPressed return at once, so nothing is written until SetWidgetParameters has stored a
// new pointer.
void widget_users_settings::ResetEditingArea()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->groupAddOrEdit_User, ui->btnReadUsersTable,
                                                      ui->btnWriteUsersTable, ui->btnEmptyUsersTable,
                                                      ui->btnAutofillUsersTableFromAptTable})
        w->hide();
    setNameSilently(QString());
    ui->lblUserDescriptionWarnings->clear();
    m_files = nullptr;
    m_selectedRow = -1;
    m_capacity = m_inUse = 0;
    InitUsersTable();
    const QSignalBlocker blocker(ui->cmbUserIsEnabled);
    ui->cmbUserIsEnabled->setCurrentIndex(0);
}

void widget_users_settings::InitUsersTable()
{
    QTableWidget* t = ui->tableUsers;
    const QSignalBlocker blocker(t);
    t->clearContents();
    t->setRowCount(0);
    t->setFocusPolicy(Qt::NoFocus);
    const int widths[] = {90, 200, 70};
    for (int c = 0; c < 3; ++c)
        t->setColumnWidth(c, widths[c]);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEnabled(false);
}

// Order matters: the reset clears m_files, so the pointer is stored after it, and the counts need
// the stored pointer because users() reads it.
void widget_users_settings::SetWidgetParameters(quint16 deviceId, QWidget* hostForm,
                                                NorvaDevice_FileManager* files)
{
    m_deviceId = deviceId;
    m_hostForm = hostForm;
    ResetEditingArea();
    m_files = files;
    const DeviceTableFile u = users();
    m_capacity = u.rowCount();
    m_inUse = u.rowsInUse();
    UpdateUsersTable();
    ui->groupAddOrEdit_User->show();
    ui->tableUsers->clearSelection();
    ui->btnEmptyUsersTable->show();
    ui->btnAutofillUsersTableFromAptTable->show();
    if (!u.isWellFormed()) {
        // Nothing is read from or written to a users file that is not whole.
        m_files = nullptr;
        m_newUser = true;
        for (QWidget* w :
             std::initializer_list<QWidget*>{ui->btnCreateNewUser, ui->btnSaveUser, ui->btnRemoveUser,
                                             ui->btnEmptyUsersTable, ui->btnAutofillUsersTableFromAptTable})
            w->setEnabled(false);
        setEditorEnabled(false);
        ui->lblUserDescriptionWarnings->setText(PanelMessages::tableFileProblemText(u.shape(), kUsers));
        return;
    }
    ui->btnEmptyUsersTable->setEnabled(true);
    ui->btnAutofillUsersTableFromAptTable->setEnabled(true);
    // With room left the page waits for Create. A full table opens its first user instead;
    // capacity 0 is kept out of that branch, since it has no row 0. selectRow emits no
    // cellPressed, so the slot is called by hand.
    if (m_inUse < m_capacity || m_capacity == 0) {
        m_newUser = true;
        ui->btnCreateNewUser->setEnabled(true);
        ui->btnRemoveUser->setEnabled(false);
        ui->btnSaveUser->setEnabled(false);
        setEditorEnabled(false);
    } else {
        m_newUser = false;
        ui->tableUsers->selectRow(0);
        OnTableCellPressed(0, 0);
    }
}

// Draws rows 0 to m_inUse - 1 in file order, which keeps the row numbers of view and file equal;
// sorting the view would make edits hit the wrong user.
void widget_users_settings::UpdateUsersTable()
{
    QTableWidget* t = ui->tableUsers;
    const QSignalBlocker blocker(t);
    setUpdatesEnabled(false);
    const DeviceTableFile u = users();
    t->setRowCount(int(m_inUse));
    t->setEnabled(true);
    for (uint32_t r = 0; r < m_inUse; ++r)
        SetUsersTableRow(u.byteAt(r, User::Enabled) != 0, u.uint16LeAt(r, User::Id),
                         u.deviceTextAt(r, User::Description, User::DescriptionWidth), int(r));
    t->show();
    setUpdatesEnabled(true);
}

void widget_users_settings::SetUsersTableRow(bool enabled, uint16_t userId, const QString& description,
                                             int row)
{
    const QString texts[] = {QString::number(userId), description, enabled ? tr("Yes") : tr("No")};
    for (int c = 0; c < 3; ++c) {
        // setItem takes ownership and deletes the item that was there, so a row can be rewritten
        // in place after an edit. Without the editable flag the text cannot be changed in the cell
        // itself.
        auto* item = new QTableWidgetItem(texts[c]);
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (c == 1)
            item->setToolTip(RichText::plainToolTip(description));
        ui->tableUsers->setItem(row, c, item);
    }
    ui->tableUsers->setRowHeight(row, 18);
}

void widget_users_settings::setEditorEnabled(bool enabled)
{
    ui->txtUserName->setEnabled(enabled);
    ui->cmbUserIsEnabled->setEnabled(enabled);
}

// For text set by the code: a plain setText would run the typing checks, which could show a
// blank-name warning or switch Save.
void widget_users_settings::setNameSilently(const QString& text)
{
    const QSignalBlocker blocker(ui->txtUserName);
    ui->txtUserName->setText(text);
}

// Loads the pressed user into the editor and enters edit mode. The widgets are filled with signals
// blocked, so Save stays off until a real edit passes ValidateEditedUser.
void widget_users_settings::OnTableCellPressed(int row, int)
{
    if (!m_files || row < 0 || uint32_t(row) >= m_inUse)
        return;
    m_selectedRow = row;
    qDebug() << "ROW SELECTED: " << row;
    m_newUser = false;
    const DeviceTableFile u = users();
    setNameSilently(u.deviceTextAt(uint32_t(row), User::Description, User::DescriptionWidth));
    {
        const QSignalBlocker blocker(ui->cmbUserIsEnabled);
        ui->cmbUserIsEnabled->setCurrentIndex(u.byteAt(uint32_t(row), User::Enabled) == 1 ? 0 : 1);
    }
    ui->btnCreateNewUser->setEnabled(true);
    ui->btnSaveUser->setEnabled(false);
    ui->btnRemoveUser->setEnabled(true);
    ui->lblUserDescriptionWarnings->clear();
    setEditorEnabled(true);
}

// Returns an empty string when the text fits the field, otherwise the message to show. Callers
// test for a blank name themselves.
QString widget_users_settings::storageProblem(const QString& description) const
{
    const DeviceFieldText::Check fit = DeviceFieldText::check(description, User::DescriptionRoom);
    switch (fit.fit) {
    case DeviceFieldText::Fit::Fits:
        return QString();
    case DeviceFieldText::Fit::TooLong:
        return PanelMessages::textTooLongText(fit.room);
    case DeviceFieldText::Fit::Unencodable:
        return PanelMessages::characterNotAllowedText(fit.badCharacter);
    }
    return QString();
}

// exceptRow leaves out the user being edited, who would otherwise clash with their own name; -1
// matches no row and suits a new user. The comparison is exact, so Office and office are two
// different names.
bool widget_users_settings::descriptionUsed(const QString& description, int exceptRow) const
{
    const DeviceTableFile u = users();
    for (uint32_t r = 0; r < m_inUse; ++r) {
        if (int(r) != exceptRow &&
            u.deviceTextAt(r, User::Description, User::DescriptionWidth) == description)
            return true;
    }
    return false;
}

// In new-user mode Save starts on and is switched off by the first problem found: name in use,
// blank, or not storable. In edit mode the decision passes to ValidateEditedUser, which also looks
// at the enabled box.
void widget_users_settings::OnTxtUsername_TextChanged(QString)
{
    ui->lblUserDescriptionWarnings->clear();
    ui->btnSaveUser->setEnabled(true);
    if (!m_newUser) {
        ValidateEditedUser();
        return;
    }
    const QString text = ui->txtUserName->text();
    QString message;
    if (descriptionUsed(text, -1))
        message = tr("User description already used");
    else if (text.isEmpty())
        message = tr("User description cannot be blank");
    else
        message = storageProblem(text);
    if (!message.isEmpty()) {
        ui->btnSaveUser->setEnabled(false);
        ui->lblUserDescriptionWarnings->setText(message);
    }
}

void widget_users_settings::OnCmbUserIsEnabled_CurrentIndexChanged(int)
{
    if (!m_newUser)
        ValidateEditedUser();
}

// Save is switched off first, so each early return leaves it off; it comes on just for a valid
// name when name or state differs from the stored row.
void widget_users_settings::ValidateEditedUser()
{
    ui->lblUserDescriptionWarnings->clear();
    ui->btnSaveUser->setEnabled(false);
    if (m_newUser || !m_files || m_selectedRow < 0 || uint32_t(m_selectedRow) >= m_inUse)
        return;
    const QString text = ui->txtUserName->text();
    if (descriptionUsed(text, m_selectedRow)) {
        ui->lblUserDescriptionWarnings->setText(tr("User description already used"));
        return;
    }
    if (text.isEmpty()) {
        ui->lblUserDescriptionWarnings->setText(tr("User description cannot be blank"));
        return;
    }
    const QString problem = storageProblem(text);
    if (!problem.isEmpty()) {
        ui->lblUserDescriptionWarnings->setText(problem);
        return;
    }
    const DeviceTableFile u = users();
    const uint32_t r = uint32_t(m_selectedRow);
    const unsigned char enabled = u.byteAt(r, User::Enabled);
    const int index = ui->cmbUserIsEnabled->currentIndex();
    // Nothing to save when both name and state equal the row. A stored byte other than 0 or 1
    // matches neither choice, so such a row counts as changed.
    if (text == u.deviceTextAt(r, User::Description, User::DescriptionWidth) &&
        ((index == 0 && enabled == 1) || (index == 1 && enabled == 0)))
        return;
    ui->btnSaveUser->setEnabled(true);
}

// Prepares the editor for a new user; the file stays untouched until Save. The name is cleared
// silently, so no blank-name warning shows before the user has typed.
void widget_users_settings::on_btnCreateNewUser_clicked()
{
    if (!m_files)
        return;
    if (m_inUse >= m_capacity) {
        PanelMessages::showMessageBox(this, tr("NO MORE SPACE FOR NEW USER!"), 2);
        return;
    }
    setNameSilently(QString());
    {
        const QSignalBlocker blocker(ui->cmbUserIsEnabled);
        ui->cmbUserIsEnabled->setCurrentIndex(0);
    }
    ui->btnCreateNewUser->setEnabled(false);
    setFocus();
    ui->btnSaveUser->setEnabled(false);
    ui->btnRemoveUser->setEnabled(false);
    ui->lblUserDescriptionWarnings->clear();
    setEditorEnabled(true);
    ui->tableUsers->clearSelection();
    ui->tableUsers->scrollToBottom();
    m_newUser = true;
    m_selectedRow = -1;
    ui->txtUserName->setFocus();
}

// Returns the lowest ID not in use, so gaps are filled again: with 1, 2 and 4 taken it gives 3.
// The search starts at 1, which leaves 0 free to mean that no ID is left.
uint16_t widget_users_settings::freeUserId() const
{
    const DeviceTableFile u = users();
    std::set<uint16_t> taken;
    // Every row counts, also those after the first empty one.
    for (uint32_t r = 0; r < u.rowCount(); ++r)
        taken.insert(u.uint16LeAt(r, User::Id));
    for (uint16_t id = 1; id <= HighestUserId; ++id) {
        if (taken.count(id) == 0)
            return id;
    }
    return 0;
}

// The row is cleared first, so nothing of the previous user remains in bytes that the three
// setters do not write. Clearing also wipes the ID, so an edit has to read it beforehand and pass
// it in.
void widget_users_settings::writeUser(DeviceTableFile& u, uint32_t row, uint16_t id, bool enabled,
                                      const QByteArray& description)
{
    u.clearRow(row);
    u.setByteAt(row, User::Enabled, enabled ? 1 : 0);
    u.setTextAt(row, User::Description, User::DescriptionWidth, description);
    u.setUint16LeAt(row, User::Id, id);
}

void widget_users_settings::on_btnSaveUser_clicked()
{
    if (!m_files)
        return;
    DeviceTableFile u = users();
    const QString text = ui->txtUserName->text();
    // The text is checked again because the bytes to store come from this check. A duplicate name
    // is not tested here; the typing checks switch Save off for it.
    const DeviceFieldText::Check fit = DeviceFieldText::check(text, User::DescriptionRoom);
    const bool enabled = ui->cmbUserIsEnabled->currentText() == tr("Yes");
    if (text.isEmpty() || fit.fit != DeviceFieldText::Fit::Fits)
        return;
    if (m_newUser) {
        const uint16_t id = freeUserId();
        if (m_inUse >= m_capacity || id == 0) {
            PanelMessages::showMessageBox(this, tr("NO MORE SPACE FOR NEW USER!"), 2);
            return;
        }
        // A new user goes into the first unused row: with 5 in use, row 5 is written, m_inUse
        // becomes 6 and the view gets its row 5. Appending this way keeps the used rows without
        // gaps.
        writeUser(u, m_inUse, id, enabled, fit.bytes);
        ++m_inUse;
        const QSignalBlocker blocker(ui->tableUsers);
        ui->tableUsers->setRowCount(int(m_inUse));
        SetUsersTableRow(enabled, id, text, int(m_inUse) - 1);
    } else {
        const int row = ui->tableUsers->currentRow();
        if (row < 0 || uint32_t(row) >= m_inUse)
            return;
        // The old ID is kept, since access codes and tags point to it; a new one would cut them
        // off from the user.
        const uint16_t id = u.uint16LeAt(uint32_t(row), User::Id);
        writeUser(u, uint32_t(row), id, enabled, fit.bytes);
        const QSignalBlocker blocker(ui->tableUsers);
        SetUsersTableRow(enabled, id, text, row);
    }
    ui->txtUserName->clear(); // through the typing checks of the current mode
    on_btnCreateNewUser_clicked();
    ui->btnCreateNewUser->setEnabled(true);
    ui->tableUsers->scrollToBottom();
    setEditorEnabled(false);
    emit UsersTableChanged();
    emit FileChanged(kUsers);
    ui->btnCreateNewUser->setFocus();
}

void widget_users_settings::on_btnRemoveUser_clicked()
{
    if (!m_files || m_selectedRow < 0 || uint32_t(m_selectedRow) >= m_inUse)
        return;
    DeviceTableFile u = users();
    DeviceTableFile codes = table(kCodes, AccessCode::RowSize);
    DeviceTableFile tags = table(kTags, AccessCode::RowSize);
    const int row = m_selectedRow;
    const uint16_t id = u.uint16LeAt(uint32_t(row), User::Id);
    // Tells whether a used row of the table names this user, so the question below comes up just
    // when codes or tags would be lost too.
    auto names = [id](const DeviceTableFile& t, uint32_t offset) {
        for (uint32_t r = 0; r < t.rowsInUse(); ++r) {
            if (t.uint16LeAt(r, offset) == id)
                return true;
        }
        return false;
    };
    if ((names(codes, AccessCode::User) || names(tags, RfidTag::User)) &&
        !PanelMessages::askYesOrNo(
            this, QStringLiteral("Lumaq Revura"),
            tr("All ACCESS CODES and RFID KEYS linked with this user will be deleted. Do you "
               "want to continue? "),
            2))
        return;
    {
        // The row leaves the view, the file and m_inUse in turn; the three have to agree again
        // before currentRow is used to choose what to show next.
        const QSignalBlocker blocker(ui->tableUsers);
        ui->tableUsers->removeRow(row);
    }
    GENLIB__Delete_FileTable_Local_Row(u.rowDataForWrite(0), User::RowSize, uint32_t(row), u.rowCount());
    --m_inUse;
    const int current = ui->tableUsers->currentRow();
    if (current < 0 || uint32_t(current) >= m_inUse) {
        on_btnCreateNewUser_clicked();
        ui->btnCreateNewUser->setEnabled(true);
    } else {
        qDebug() << "ORA LA RIGA CORRENTE E' " << current;
        ui->tableUsers->selectRow(current);
        OnTableCellPressed(current, 0);
    }
    const uint32_t codesInUse = codes.rowsInUse(), tagsInUse = tags.rowsInUse();
    // Has to run after the user's row is gone, because rows count as orphans by what the users
    // table holds now. An empty file has no row 0 to pass, hence the test.
    if (codes.rowCount() > 0)
        GENLIB__RemoveOrphanRowsFromAccessCodesTable(u.rowData(0), u.rowCount(), codes.rowDataForWrite(0),
                                                     codes.rowCount());
    if (tags.rowCount() > 0)
        GENLIB__RemoveOrphanRowsFromTagsTable(u.rowData(0), u.rowCount(), tags.rowDataForWrite(0),
                                              tags.rowCount());
    emit UsersTableChanged();
    emit FileChanged(kUsers);
    // The dialog compares every file on any change; naming the files that lost rows says what changed.
    if (codes.rowsInUse() != codesInUse)
        emit FileChanged(kCodes);
    if (tags.rowsInUse() != tagsInUse)
        emit FileChanged(kTags);
}

// Goes up to rowCount, not rowsInUse, so rows behind the used ones are cleared as well.
void widget_users_settings::clearFile(const QString& name, uint32_t rowSize)
{
    DeviceTableFile t = table(name, rowSize);
    for (uint32_t r = 0; r < t.rowCount(); ++r)
        t.clearRow(r);
}

void widget_users_settings::on_btnEmptyUsersTable_clicked()
{
    if (!m_files)
        return;
    if (!PanelMessages::askYesOrNo(
            this, QStringLiteral("Lumaq Revura"),
            tr("Are you sure you want to delete the Users Table? All ACCESS CODES and RFID "
               "KEYS will also be deleted"),
            2))
        return;
    qDebug() << "NUM OF ROWS " << m_capacity;
    // Codes and tags point to users by ID and go with them; left in place, they would attach to
    // new users who get the same IDs.
    clearFile(kUsers, User::RowSize);
    m_inUse = 0;
    clearFile(kCodes, AccessCode::RowSize);
    clearFile(kTags, AccessCode::RowSize);
    emit FileChanged(kUsers);
    emit FileChanged(kCodes);
    emit FileChanged(kTags);
    {
        const QSignalBlocker blocker(ui->tableUsers);
        ui->tableUsers->clearContents();
        ui->tableUsers->setRowCount(0);
    }
    m_newUser = true;
    m_selectedRow = -1;
    ui->btnCreateNewUser->setEnabled(true);
    ui->btnRemoveUser->setEnabled(false);
    ui->btnSaveUser->setEnabled(false);
    setNameSilently(QString());
    ui->lblUserDescriptionWarnings->clear();
    setEditorEnabled(false);
    emit UsersTableChanged();
}

// m_files is handed over by value, so the copy survives ResetEditingArea setting the member to
// null.
void widget_users_settings::reload()
{
    SetWidgetParameters(m_deviceId, m_hostForm, m_files);
}

void widget_users_settings::on_btnAutofillUsersTableFromAptTable_clicked()
{
    if (!m_files)
        return;
    const DeviceTableFile apartments = table(kApartments, Apartment::RowSize);
    const uint32_t sources = m_hasApartmentsTable ? apartments.rowsInUse() : uint32_t(kButtons);
    // Tested before the zero count, so a damaged file is reported as such and not as empty. The
    // refusals come before the first clearFile and leave the tables as they were.
    if (m_hasApartmentsTable && !apartments.isWellFormed()) {
        PanelMessages::showMessageBox(
            this, PanelMessages::tableFileProblemText(apartments.shape(), kApartments), 2);
        return;
    }
    if (m_hasApartmentsTable && sources == 0) {
        PanelMessages::showMessageBox(
            this, tr("The Apartments Table is empty, please create at least one apartment"), 2);
        return;
    }
    if (m_inUse > 0 && !PanelMessages::askYesOrNo(
                           this, QStringLiteral("Lumaq Revura"),
                           tr("The Users Table, Access Codes Table and RFID Keys Table will be deleted, are "
                              "you sure you want to continue?"),
                           1))
        return;
    clearFile(kUsers, User::RowSize);
    if (m_hasApartmentsTable)
        clearFile(kCodes, AccessCode::RowSize);
    clearFile(kTags, AccessCode::RowSize);
    DeviceTableFile u = users();
    // Stops at the smaller count: 200 apartments and 150 user rows give 150 users, and the message
    // at the end reports 50 left out. The users table was just cleared, so numbering from 1 cannot
    // clash with an old ID.
    const uint32_t written = qMin(sources, u.rowCount());
    for (uint32_t k = 0; k < written; ++k) {
        const uint16_t id = uint16_t(k + 1);
        if (m_hasApartmentsTable) {
            // At most 31 bytes of the name, terminated, whatever the apartment row holds.
            const QByteArray name = apartments.textAt(k, Apartment::Name, Apartment::NameWidth)
                                        .left(int(Apartment::NameWidth) - 1);
            writeUser(u, k, id, false, name);
            u.setByteAt(k, User::Enabled,
                        apartments.byteAt(k, Apartment::Enabled)); // as the apartment has it
        } else {
            // ID 40 becomes BUTTON EXT. 40, ID 41 becomes BUTTON INT. 1 and ID 42 becomes BUTTON
            // INT. 2.
            const QString name = id <= 40 ? QStringLiteral("BUTTON EXT. %1").arg(id)
                                          : QStringLiteral("BUTTON INT. %1").arg(id - 40);
            writeUser(u, k, id, true, name.toLatin1());
        }
    }
    // Counts the rows anew and redraws; until here m_inUse still holds the old number. The signals
    // follow, so listeners find the page up to date.
    reload();
    emit FileChanged(kUsers);
    if (m_hasApartmentsTable)
        emit FileChanged(kCodes);
    emit FileChanged(kTags);
    if (written < sources) {
        const int leftOut = int(sources - written);
        PanelMessages::showMessageBox(
            this,
            m_hasApartmentsTable
                ? tr("The Users Table is full, apartments left out of the autofill: %1").arg(leftOut)
                : tr("The Users Table is full, buttons left out of the autofill: %1").arg(leftOut),
            2);
    }
    emit UsersTableChanged();
}
