#include "widget_rfid_settings.h"
#include "ui_widget_rfid_settings.h"

#include "combofield.h"
#include "changemark.h"
#include "panelmessages.h"

#include "common/devicetablefile.h"
#include "devicemodel/eeprom__section_rfid_reader_settings.h"
#include "registry/norvadevice_filemanager.h"

#include <QDebug>
#include <QHeaderView>

namespace {

// Tag row (little-endian): key at 0 (user code low half, site code high half), enabled at 4, relay at
// 5, user ID at 6. User row: ID at 2, name at 4.
constexpr uint32_t kKey = 0;
constexpr uint32_t kEnabled = 4;
constexpr uint32_t kRelay = 5;
constexpr uint32_t kUser = 6;
constexpr uint32_t kUserId = 2;
constexpr uint32_t kUserName = 4;
constexpr uint32_t kUserNameWidth = 32;
constexpr uint32_t kMaxCode = 65530;
constexpr int kMaxDigits = 6;
constexpr int kRowHeight = 18;
const int kColumnWidths[] = {65, 65, 75, 150, 175, 55};

DeviceTableFile tagsOf(NorvaDevice_FileManager* files)
{
    return DeviceTableFile::over(files, QString::fromLatin1(widget_rfid_settings::TagsFileName),
                                 DeviceTableFile::Copy::Local, widget_rfid_settings::TagRowSize);
}

bool digitsOnly(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

const char* const widget_rfid_settings::TagsFileName = "rfid_tags_table";
const char* const widget_rfid_settings::UsersFileName = "users_table";

widget_rfid_settings::widget_rfid_settings(QWidget* parent) : QWidget(parent), ui(new Ui::widget_rfid_settings)
{
    ui->setupUi(this);
    ui->chkTagDetection->setText(tr("Program via intercom reader"));
    ui->cmbTag__TagIsEnabled->addItems({tr("Yes"), tr("No")});
    ComboField::fill(ui->cmbNumberOfBytesPerKey, {tr("2 Byte"), tr("3 Byte"), tr("4 Byte")}, {2, 3, 4});
    m_keyLength = new ComboField(
        ui->cmbNumberOfBytesPerKey,
        [this] { return m_local ? int(m_local->Get_RfidReaderSettings__NumberOfBytesPerKey()) : -1; },
        [this](int bytes) { m_local->Set_RfidReaderSettings__NumberOfBytesPerKey(uint8_t(bytes)); }, this);
    connect(m_keyLength, &ComboField::edited, this, &widget_rfid_settings::OnNumberOfBytesPerKey_Edited);
    // Texts read from the device and from the reader are shown as they are, never as markup.
    ui->lblTagsWarnings->setTextFormat(Qt::PlainText);
    ui->lblTagsWarnings->clear();
    connect(ui->tableTags, &QTableWidget::cellPressed, this, &widget_rfid_settings::OnTableCellPressed);
    ResetEditingArea();
}

widget_rfid_settings::~widget_rfid_settings()
{
    delete ui;
}

void widget_rfid_settings::attachEditor(bool on)
{
    disconnect(ui->txtTagSiteCode, &QLineEdit::textChanged, this, &widget_rfid_settings::OnTxtTagSiteCode_TextChanged);
    disconnect(ui->txtTagUserCode, &QLineEdit::textChanged, this, &widget_rfid_settings::OnTxtTagUserCode_TextChanged);
    disconnect(ui->cmbUser, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &widget_rfid_settings::OnCmbTag__User_CurrentIndexChanged);
    disconnect(ui->cmbTag__TagIsEnabled, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &widget_rfid_settings::OnCmbTag__TagIsEnabled_CurrentIndexChanged);
    disconnect(ui->cmbTag__RelayToTrig, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &widget_rfid_settings::OnCmbTag__RelayToTrig_CurrentIndexChanged);
    if (!on)
        return;
    connect(ui->txtTagSiteCode, &QLineEdit::textChanged, this, &widget_rfid_settings::OnTxtTagSiteCode_TextChanged);
    connect(ui->txtTagUserCode, &QLineEdit::textChanged, this, &widget_rfid_settings::OnTxtTagUserCode_TextChanged);
    connect(ui->cmbUser, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &widget_rfid_settings::OnCmbTag__User_CurrentIndexChanged);
    connect(ui->cmbTag__TagIsEnabled, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &widget_rfid_settings::OnCmbTag__TagIsEnabled_CurrentIndexChanged);
    connect(ui->cmbTag__RelayToTrig, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &widget_rfid_settings::OnCmbTag__RelayToTrig_CurrentIndexChanged);
}

void widget_rfid_settings::setEditorEnabled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(ui->txtTagSiteCode), static_cast<QWidget*>(ui->txtTagUserCode),
                       static_cast<QWidget*>(ui->cmbTag__TagIsEnabled), static_cast<QWidget*>(ui->cmbTag__RelayToTrig),
                       static_cast<QWidget*>(ui->cmbUser)})
        w->setEnabled(on);
}

void widget_rfid_settings::ResetEditingArea()
{
    attachEditor(false);
    ui->groupAddOrEditTag->hide();
    ui->btnEmptyTagsTable->hide();
    ui->btnReadRfidTagsTable->hide();
    ui->btnWriteRfidTagsTable->hide();
    ui->txtTagSiteCode->clear();
    ui->txtTagUserCode->clear();
    ui->lblTagsWarnings->clear();
    m_files = nullptr;
    InitTable();
    ui->cmbTag__TagIsEnabled->setCurrentIndex(0);
    ui->cmbTag__RelayToTrig->setCurrentIndex(ui->cmbTag__RelayToTrig->count() > 0 ? 0 : -1);
    ui->cmbUser->setCurrentIndex(ui->cmbUser->count() > 0 ? 0 : -1);
}

void widget_rfid_settings::SetWidgetParameters(unsigned short, QWidget*, unsigned char* workingImage,
                                               unsigned char* deviceImage, uint32_t imageSize, uint32_t sectionOffset,
                                               NorvaDevice_FileManager* files, uint32_t, bool offline,
                                               const QString& relay1Name, const QString& relay2Name)
{
    m_local = std::make_unique<eeprom__section_rfid_reader_settings>(workingImage, imageSize, sectionOffset);
    m_device = std::make_unique<eeprom__section_rfid_reader_settings>(deviceImage, imageSize, sectionOffset);
    m_sectionOffset = sectionOffset;
    m_currentRow = -1;
    ResetEditingArea();
    InitTable();
    m_files = files;
    ChangeMark::clear(ui->cmbNumberOfBytesPerKey);
    {
        const QSignalBlocker blocker(ui->chkTagDetection);
        ui->chkTagDetection->setChecked(false);
    }
    m_offline = offline;
    {
        const QSignalBlocker blocker(ui->chkRfidReaderIsEnabled);
        ui->chkRfidReaderIsEnabled->setChecked(m_local->Get_RfidReaderSettings__Enabled());
    }
    m_keyLength->load();

    m_users.clear();
    {
        const QSignalBlocker blocker(ui->cmbUser);
        ui->cmbUser->clear();
        const DeviceTableFile users = DeviceTableFile::over(files, QString::fromLatin1(UsersFileName),
                                                           DeviceTableFile::Copy::Local, UserRowSize);
        for (uint32_t row = 0; row < users.rowsInUse(); ++row) {
            ui->cmbUser->addItem(users.deviceTextAt(row, kUserName, kUserNameWidth));
            m_users << users.rowBytes(row);
        }
    }

    const DeviceTableFile tags = tagsOf(files);
    m_usedRows = tags.rowsInUse();
    m_relay1Name = relay1Name;
    m_relay2Name = relay2Name;
    InitAndFillTable();
    {
        const QSignalBlocker blocker(ui->cmbTag__RelayToTrig);
        ui->cmbTag__RelayToTrig->clear();
        ui->cmbTag__RelayToTrig->addItem(QStringLiteral("1") + QStringLiteral(" -  ") + relay1Name);
        ui->cmbTag__RelayToTrig->addItem(QStringLiteral("2") + QStringLiteral(" -  ") + relay2Name);
    }
    ui->groupAddOrEditTag->show();
    ui->btnEmptyTagsTable->show();
    ui->tableTags->clearSelection();

    if (!tags.isWellFormed() || tags.rowCount() == 0) {
        disableEditor(tags.isWellFormed()
                          ? tr("The tags table of the device has no rows: tags cannot be added")
                          : PanelMessages::tableFileProblemText(tags.shape(), QString::fromLatin1(TagsFileName)));
        return;
    }
    ui->groupAddOrEditTag->setEnabled(true);
    ui->btnEmptyTagsTable->setEnabled(true);
    if (m_usedRows < totalRows()) {
        m_newTagMode = true;
        ui->btnCreateNewTag->setEnabled(true);
        ui->btnRemoveTag->setEnabled(false);
        ui->btnSaveTag->setEnabled(false);
        attachEditor(true);
        setEditorEnabled(false);
        ui->chkTagDetection->setEnabled(true);
    } else {
        m_newTagMode = false;
        ui->tableTags->selectRow(0);
        OnTableCellPressed(0, 0);
        ui->chkTagDetection->setEnabled(false);
    }
}

// No row can be read or written: the editor and "Delete All" are disabled and say why.
void widget_rfid_settings::disableEditor(const QString& reason)
{
    attachEditor(false);
    m_newTagMode = true;
    ui->groupAddOrEditTag->setEnabled(false);
    ui->btnEmptyTagsTable->setEnabled(false);
    ui->lblTagsWarnings->setText(reason);
    ui->tableTags->setEnabled(false);
}

uint32_t widget_rfid_settings::totalRows() const
{
    const DeviceTableFile tags = tagsOf(m_files);
    return tags.isWellFormed() ? tags.rowCount() : 0;
}

uint32_t widget_rfid_settings::keyAt(uint32_t row) const
{
    return tagsOf(m_files).uint32LeAt(row, kKey);
}

int widget_rfid_settings::userIndexOf(uint16_t userId) const
{
    for (int i = 0; i < m_users.size(); ++i) {
        if (userIdAt(i) == userId)
            return i;
    }
    return -1;
}

uint16_t widget_rfid_settings::userIdAt(int index) const
{
    const QByteArray& row = m_users.at(index);
    return uint16_t(uint8_t(row.at(int(kUserId))) | uint8_t(row.at(int(kUserId) + 1)) << 8);
}

QString widget_rfid_settings::userNameOf(uint16_t userId) const
{
    const int index = userIndexOf(userId);
    if (index < 0) {
        qDebug() << "widget_rfid_settings::InitAndFillTable()     ERROR, UTENTE NON TROVATO";
        return tr("USER NOT FOUND");
    }
    return ui->cmbUser->itemText(index);
}

void widget_rfid_settings::on_chkRfidReaderIsEnabled_clicked()
{
    if (!m_local)
        return;
    m_local->Set_RfidReaderSettings__Enabled(ui->chkRfidReaderIsEnabled->isChecked());
    CheckIfParametersChanged__AndEmitSignal();
}

void widget_rfid_settings::OnNumberOfBytesPerKey_Edited(int)
{
    CheckIfParametersChanged__AndEmitSignal();
}

void widget_rfid_settings::markKeyLength()
{
    const uint32_t keyLength = m_sectionOffset + 1;
    ChangeMark::mark(ui->cmbNumberOfBytesPerKey,
                     m_local->Get_ByteFromEEPROM(keyLength) != m_device->Get_ByteFromEEPROM(keyLength));
}

void widget_rfid_settings::CheckIfParametersChanged__AndEmitSignal()
{
    markKeyLength();
    const bool changed = ChangeMark::isMarked(ui->cmbNumberOfBytesPerKey) ||
                         m_local->Get_RfidReaderSettings__Enabled() != m_device->Get_RfidReaderSettings__Enabled();
    emit EepromSection__RfidReaderParametersChanged(changed, true);
}

void widget_rfid_settings::InitTable()
{
    QTableWidget* table = ui->tableTags;
    table->clearContents();
    table->setRowCount(0);
    table->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < 6; ++c)
        table->setColumnWidth(c, kColumnWidths[c]);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setEnabled(false);
}

void widget_rfid_settings::AddTableRow(bool enabled, uint32_t key, int relayItem, const QString& userName, int line)
{
    const QString texts[] = {QString::number(key >> 16),
                             QString::number(key & 0xFFFF),
                             QString::number(key),
                             relayItem == 0 ? m_relay1Name : relayItem == 1 ? m_relay2Name : QString(),
                             userName,
                             enabled ? tr("Yes") : tr("No")};
    for (int c = 0; c < 6; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignCenter);
        ui->tableTags->setItem(line, c, item);
    }
}

void widget_rfid_settings::InitAndFillTable()
{
    QTableWidget* table = ui->tableTags;
    const QSignalBlocker blocker(table);
    setUpdatesEnabled(false);
    table->setRowCount(int(m_usedRows));
    table->setEnabled(true);
    const DeviceTableFile tags = tagsOf(m_files);
    for (uint32_t row = 0; row < m_usedRows; ++row) {
        table->setRowHeight(int(row), kRowHeight);
        AddTableRow(tags.byteAt(row, kEnabled) != 0, tags.uint32LeAt(row, kKey), tags.byteAt(row, kRelay) - 1,
                    userNameOf(tags.uint16LeAt(row, kUser)), int(row));
    }
    setUpdatesEnabled(true);
}

void widget_rfid_settings::OnTableCellPressed(int row, int)
{
    if (!m_files || row < 0 || uint32_t(row) >= m_usedRows)
        return;
    qDebug().noquote() << "ROW SELECTED: " + QString::number(row);
    m_currentRow = row;
    m_newTagMode = false;
    ui->chkTagDetection->setEnabled(false);
    attachEditor(false);
    const DeviceTableFile tags = tagsOf(m_files);
    const uint32_t key = tags.uint32LeAt(uint32_t(row), kKey);
    ui->txtTagSiteCode->setText(QString::number(key >> 16));
    ui->txtTagUserCode->setText(QString::number(key & 0xFFFF));
    ui->cmbTag__TagIsEnabled->setCurrentIndex(tags.byteAt(uint32_t(row), kEnabled) == 1 ? 0 : 1);
    const int relay = tags.byteAt(uint32_t(row), kRelay);
    ui->cmbTag__RelayToTrig->setCurrentIndex(relay == 1 || relay == 2 ? relay - 1 : -1);
    const int user = userIndexOf(tags.uint16LeAt(uint32_t(row), kUser));
    if (user >= 0)
        ui->cmbUser->setCurrentIndex(user);
    else
        qDebug() << "widget_rfid_settings::OnTableCellPressed()     ERROR, UTENTE NON TROVATO";
    attachEditor(true);
    ui->btnCreateNewTag->setEnabled(true);
    ui->btnRemoveTag->setEnabled(true);
    ui->btnSaveTag->setEnabled(false);
    ui->lblTagsWarnings->clear();
    setEditorEnabled(true);
}

bool widget_rfid_settings::ValidateTag(const QString& siteText, const QString& userText, QString* message) const
{
    auto refuse = [message](const QString& text) {
        *message = text;
        return false;
    };
    if (userText.isEmpty())
        return refuse(QString());
    if (siteText.size() > kMaxDigits)
        return refuse(tr("Site code too long!"));
    if (userText.size() > kMaxDigits)
        return refuse(tr("User code too long!"));
    if (!digitsOnly(siteText))
        return refuse(tr("Site code contains forbidden characters!"));
    if (!digitsOnly(userText))
        return refuse(tr("User code contains forbidden characters!"));
    const uint32_t site = siteText.toUInt();
    const uint32_t user = userText.toUInt();
    if (user < 1 || user > kMaxCode || site > kMaxCode)
        return refuse(tr("Tag ID not valid!"));
    const uint32_t key = site * 65536 + user;
    const uint32_t total = totalRows();
    for (uint32_t row = 0; row < total; ++row) {
        if (!m_newTagMode && int(row) == m_currentRow)
            continue;
        if (keyAt(row) != 0 && keyAt(row) == key)
            return refuse(tr("Tag ID already used!"));
    }
    if (m_users.isEmpty())
        return refuse(tr("There is no user to assign the tag to"));
    message->clear();
    return true;
}

void widget_rfid_settings::onCodeChanged()
{
    QString message;
    const bool valid = ValidateTag(ui->txtTagSiteCode->text(), ui->txtTagUserCode->text(), &message);
    ui->lblTagsWarnings->setText(message);
    ui->btnSaveTag->setEnabled(valid);
    if (valid && !m_newTagMode)
        markKeyLength();
}

void widget_rfid_settings::OnTxtTagSiteCode_TextChanged(QString)
{
    onCodeChanged();
}

void widget_rfid_settings::OnTxtTagUserCode_TextChanged(QString)
{
    onCodeChanged();
}

void widget_rfid_settings::CheckEditedTag()
{
    if (!m_newTagMode)
        onCodeChanged();
}

void widget_rfid_settings::OnCmbTag__User_CurrentIndexChanged(int)
{
    CheckEditedTag();
}

void widget_rfid_settings::OnCmbTag__TagIsEnabled_CurrentIndexChanged(int)
{
    CheckEditedTag();
}

void widget_rfid_settings::OnCmbTag__RelayToTrig_CurrentIndexChanged(int)
{
    CheckEditedTag();
}

void widget_rfid_settings::on_btnCreateNewTag_clicked()
{
    if (!m_files)
        return;
    if (m_usedRows >= totalRows()) {
        PanelMessages::showMessageBox(this, tr("NO MORE SPACE FOR NEW TAGS!"), 2);
        return;
    }
    ui->chkTagDetection->setEnabled(true);
    attachEditor(false);
    ui->txtTagSiteCode->clear();
    ui->txtTagUserCode->clear();
    attachEditor(true);
    ui->cmbTag__TagIsEnabled->setCurrentIndex(0);
    ui->btnCreateNewTag->setEnabled(false);
    ui->btnSaveTag->setEnabled(false);
    ui->btnRemoveTag->setEnabled(false);
    ui->lblTagsWarnings->clear();
    setEditorEnabled(true);
    ui->tableTags->clearSelection();
    ui->tableTags->scrollToBottom();
    m_newTagMode = true;
    ui->txtTagSiteCode->setFocus();
}

void widget_rfid_settings::on_btnSaveTag_clicked()
{
    if (!m_files)
        return;
    QString message;
    if (!ValidateTag(ui->txtTagSiteCode->text(), ui->txtTagUserCode->text(), &message)) {
        ui->lblTagsWarnings->setText(message);
        ui->btnSaveTag->setEnabled(false);
        return;
    }
    const uint32_t key = ui->txtTagSiteCode->text().toUInt() * 65536 + ui->txtTagUserCode->text().toUInt();
    const bool enabled = ui->cmbTag__TagIsEnabled->currentText() == tr("Yes");
    const int relayItem = qMax(0, ui->cmbTag__RelayToTrig->currentIndex());
    int user = ui->cmbUser->currentIndex();
    if (user < 0 || user >= m_users.size()) {
        qDebug() << "ERRORE CREAZIONE CHIAVE RFID";
        user = 0;
    }
    DeviceTableFile tags = tagsOf(m_files);
    const uint32_t row = m_newTagMode ? m_usedRows : uint32_t(m_currentRow);
    if (!tags.clearRow(row))
        return;
    tags.setUint32LeAt(row, kKey, key);
    tags.setByteAt(row, kEnabled, enabled ? 1 : 0);
    tags.setUint16LeAt(row, kUser, userIdAt(user));
    tags.setByteAt(row, kRelay, uint8_t(relayItem + 1));
    if (m_newTagMode) {
        ++m_usedRows;
        ui->tableTags->insertRow(int(row));
        ui->tableTags->setRowHeight(int(row), kRowHeight);
    }
    AddTableRow(enabled, key, relayItem, ui->cmbUser->itemText(user), int(row));

    ui->txtTagSiteCode->clear();
    ui->txtTagUserCode->clear();
    on_btnCreateNewTag_clicked();
    ui->btnCreateNewTag->setEnabled(true);
    ui->tableTags->scrollToBottom();
    setEditorEnabled(false);
    emit FileChanged(QString::fromLatin1(TagsFileName));
    ui->btnCreateNewTag->setFocus();
}

void widget_rfid_settings::on_btnRemoveTag_clicked()
{
    if (!m_files || m_newTagMode || m_currentRow < 0 || uint32_t(m_currentRow) >= m_usedRows)
        return;
    ui->tableTags->removeRow(m_currentRow);
    DeviceTableFile tags = tagsOf(m_files);
    for (uint32_t row = uint32_t(m_currentRow); row + 1 < m_usedRows; ++row)
        tags.setBytesAt(row, 0, tags.rowBytes(row + 1));
    tags.clearRow(m_usedRows - 1);
    --m_usedRows;
    const int current = ui->tableTags->currentRow();
    if (current < 0) {
        emit FileChanged(QString::fromLatin1(TagsFileName));
        on_btnCreateNewTag_clicked();
        ui->btnCreateNewTag->setEnabled(true);
        return;
    }
    qDebug().noquote() << "ORA LA RIGA CORRENTE E' " + QString::number(current);
    OnTableCellPressed(current, 0);
    emit FileChanged(QString::fromLatin1(TagsFileName));
}

void widget_rfid_settings::on_btnEmptyTagsTable_clicked()
{
    if (!m_files)
        return;
    if (!PanelMessages::askYesOrNo(this, QStringLiteral("Lumaq Revura"), tr("Are you sure you want to delete the Tags Table?"), 2))
        return;
    qDebug().noquote() << "NUM OF ROWS " + QString::number(totalRows());
    m_files->Clear_FileTable(QString::fromLatin1(TagsFileName), true, false);
    m_usedRows = 0;
    emit FileChanged(QString::fromLatin1(TagsFileName));
    ui->tableTags->clearContents();
    ui->tableTags->setRowCount(0);
    m_newTagMode = true;
    ui->btnCreateNewTag->setEnabled(true);
    ui->btnRemoveTag->setEnabled(false);
    ui->btnSaveTag->setEnabled(false);
    attachEditor(false);
    ui->txtTagSiteCode->clear();
    ui->txtTagUserCode->clear();
    attachEditor(true);
    ui->lblTagsWarnings->clear();
    for (QWidget* w : {static_cast<QWidget*>(ui->txtTagSiteCode), static_cast<QWidget*>(ui->txtTagUserCode),
                       static_cast<QWidget*>(ui->cmbTag__TagIsEnabled), static_cast<QWidget*>(ui->cmbTag__RelayToTrig)})
        w->setEnabled(false);
}

void widget_rfid_settings::on_chkTagDetection_clicked()
{
    if (m_offline) {
        {
            const QSignalBlocker blocker(ui->chkTagDetection);
            ui->chkTagDetection->setChecked(false);
        }
        PanelMessages::showMessageBox(this, PanelMessages::offlineModeText(), 2);
    }
}

void widget_rfid_settings::OnNewRfidTagDetected(uint32_t code)
{
    OnNewRfidTagDetectedFromDevice(code, QString());
}

void widget_rfid_settings::OnNewRfidTagDetectedFromDevice(uint32_t code, const QString& sender)
{
    // Only while a new tag is being created (Create pressed) with reading by the intercom asked for.
    if (!m_newTagMode || ui->btnCreateNewTag->isEnabled() || !ui->chkTagDetection->isChecked() || !m_files)
        return;
    ui->txtTagUserCode->setText(QString::number(code & 0xFFFF));
    ui->txtTagSiteCode->setText(QString::number(code >> 16));
    QString message;
    if (ValidateTag(ui->txtTagSiteCode->text(), ui->txtTagUserCode->text(), &message)) {
        QString text = tr("New Tag ID detected!");
        if (!sender.isEmpty())
            text += QStringLiteral("  ") + tr("(reader of %1)").arg(sender);
        ui->lblTagsWarnings->setText(text);
    }
}
