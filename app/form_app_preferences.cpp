/*
 * Loads the stored preferences into the dialog's widgets, checks the text fields while they are
 * edited, and writes everything back on Save. showEvent() fills the widgets with the change
 * signals disconnected and connects them again at the end. From then on an edit in a checked field
 * runs the check of all of them, which colours refused fields and switches the Save button. The
 * network card part works on networkCards, whose order matches the rows of the combo box and the
 * stored card index. A failed save leaves the dialog open with what was typed.
 */
#include "form_app_preferences.h"

#include "ui_form_app_preferences.h"

#include "app/settingsfilenotice.h"
#include "panels/devicetextinput.h"

#include "common/genlib_address.h"
#include "common/genlib_text.h"
#include "platform/lumaqlog.h"
#include "platform/prompts.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QIntValidator>
#include <QShowEvent>

namespace {

const QString kRefused = QStringLiteral("QLineEdit { background: red;}");

// Number of device languages; the stored value is the index into this list.
constexpr int kLanguageCount = 7;

// Highest first ID the field's validator lets be typed; the field accepts 2 to 59999, as its label
// says, so that new devices start well inside the IDs the device table takes.
constexpr uint kMaxFirstId = 60000;
constexpr uint kMinFirstId = 2;
// The field check compares with this limit, not with the validator's: 60000 passes the validator
// but is refused by the check.
constexpr uint kMaxFirstAcceptedId = 59999;

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// A stored number; text that is not one counts as 0.
uint storedNumber(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok ? value : 0;
}

bool isDnsAccepted(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("0.0.0.0") || GENLIB__IsValidDeviceIpAddress(text, true);
}

// Removes the spaces of a DNS field, keeping the cursor where the user was typing.
void removeSpaces(QLineEdit* field)
{
    const QString text = field->text();
    if (!text.contains(QLatin1Char(' ')))
        return;
    // Only the spaces left of the cursor shift it: in "8.8 .8" with the cursor at 4, one space
    // goes before it and the cursor lands at 3. It is worked out before the text is replaced,
    // because that moves the cursor.
    const int cursor = field->cursorPosition() - text.left(field->cursorPosition()).count(QLatin1Char(' '));
    GENLIB__RemoveSpacesFromLineEdit(field);
    field->setCursorPosition(cursor);
}

} // namespace

form_app_preferences::form_app_preferences(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags()), ui(new Ui::form_app_preferences)
{
    // Besides building the widgets, setupUi() connects the slots named on_<widget>_<signal> by
    // name, so renaming a widget or such a slot breaks the link without a compile error. The other
    // slots are connected by hand in showEvent().
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setFixedSize(909, 354);

    // The length limits also apply to setText(), so a longer stored prefix is cut when showEvent()
    // loads it.
    ui->txtDefaultNewDoorPanelsName->setMaxLength(25);
    ui->txtDefaultNewIntercomsName->setMaxLength(25);
    ui->txtDefaultNewIO_ModulesName->setMaxLength(23);

    // The line edit does not take ownership of its validator; the dialog, given as parent, deletes
    // it.
    ui->txtDefaultFirstIdForNewDevices->setValidator(new QIntValidator(0, int(kMaxFirstId), this));
    ui->txtDefaultFirstIdForNewDevices->setMaxLength(5);
}

form_app_preferences::~form_app_preferences()
{
    // Frees only the struct of widget pointers; the widgets are children of the dialog and go with
    // it.
    delete ui;
}

// The fields whose edits start the check. Connecting, disconnecting and clearing the colours all
// walk this list, but the rules themselves are written out in OnTextBoxParameter_TextChanged(), so
// a new field needs an entry here and a rule there.
QList<QLineEdit*> form_app_preferences::checkedLineEdits() const
{
    return {ui->txtDefaultFirstIdForNewDevices, ui->txtDefaultFirstIpForNewDevices,
            ui->txtDefaultGatewayForNewDevices, ui->txtDefaultDNS_1_ForNewDevices,
            ui->txtDefaultDNS_2_ForNewDevices,  ui->txtDefaultNewDoorPanelsName,
            ui->txtDefaultNewIntercomsName,     ui->txtDefaultNewIO_ModulesName,
            ui->txtDefaultSubnetForNewDevices};
}

// Must be paired with disconnectFieldChecks(): connecting twice would run the whole check twice
// for one edit.
void form_app_preferences::connectFieldChecks()
{
    for (QLineEdit* field : checkedLineEdits())
        connect(field, &QLineEdit::textChanged, this, &form_app_preferences::OnTextBoxParameter_TextChanged,
                Qt::AutoConnection);
}

void form_app_preferences::disconnectFieldChecks()
{
    for (QLineEdit* field : checkedLineEdits())
        disconnect(field, &QLineEdit::textChanged, this,
                   &form_app_preferences::OnTextBoxParameter_TextChanged);
}

void form_app_preferences::connectCardList()
{
    connect(ui->cmbNetworkCardToUse, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &form_app_preferences::OnComboBoxParameter_CurrentIndex_Changed, Qt::AutoConnection);
}

void form_app_preferences::disconnectCardList()
{
    disconnect(ui->cmbNetworkCardToUse, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &form_app_preferences::OnComboBoxParameter_CurrentIndex_Changed);
}

void form_app_preferences::showEvent(QShowEvent* event)
{
    qCDebug(lumaqDebug) << "form_app_preferences::showEvent";

    // Loading the stored values must not run the checks: they are shown as stored, and a key the file
    // does not hold (or holds in a line that cannot be read) as the default the program uses.
    disconnectFieldChecks();
    disconnectCardList();
    for (QLineEdit* field : checkedLineEdits())
        field->setStyleSheet(QString());

    ui->txtDefaultFirstIdForNewDevices->setText(
        appSettings.GetValueOrDefault(key(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES)));
    ui->txtDefaultFirstIpForNewDevices->setText(
        appSettings.GetValueOrDefault(key(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES)));
    ui->txtDefaultGatewayForNewDevices->setText(
        appSettings.GetValueOrDefault(key(APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES)));
    ui->txtDefaultDNS_1_ForNewDevices->setText(
        appSettings.GetValueOrDefault(key(APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES)));
    ui->txtDefaultDNS_2_ForNewDevices->setText(
        appSettings.GetValueOrDefault(key(APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES)));
    ui->txtDefaultNewDoorPanelsName->setText(
        appSettings.GetValueOrDefault(key(APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL)));
    ui->txtDefaultNewIntercomsName->setText(
        appSettings.GetValueOrDefault(key(APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM)));
    ui->txtDefaultNewIO_ModulesName->setText(
        appSettings.GetValueOrDefault(key(APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE)));
    ui->txtDefaultSubnetForNewDevices->setText(
        appSettings.GetValueOrDefault(key(APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES)));

    // The row number is what gets stored, so the order must stay fixed: a new language goes at the
    // end, with kLanguageCount raised to match. Otherwise stored numbers would select another
    // language.
    ui->cmbDefaultLanguage_ForNewDevices->clear();
    ui->cmbDefaultLanguage_ForNewDevices->addItems({tr("English"), tr("Italian"), tr("French"), tr("Spanish"),
                                                    tr("German"), tr("Norwegian"), tr("Portuguese")});
    bool languageOk = false;
    const int language = appSettings.GetValueOrDefault(key(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES))
                             .toInt(&languageOk, 10);
    // A stored 3 selects Spanish; 7, -1 or text that is no number falls back to row 0, English.
    ui->cmbDefaultLanguage_ForNewDevices->setCurrentIndex(
        languageOk && language >= 0 && language < kLanguageCount ? language : 0);

    // Any stored text other than "0" counts as ticked, here and for the device connections below.
    // The card choice further down is the reverse: only the number 1 ticks it.
    ui->chkWorkOffline->setChecked(
        appSettings.GetValueOrDefault(key(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED)) != QLatin1String("0"));
    // Working offline greys this box out but leaves its tick alone, and the save stores the tick
    // even while it is greyed.
    ui->chkAcceptConnectionsFromDevices->setEnabled(!ui->chkWorkOffline->isChecked());
    ui->chkAcceptConnectionsFromDevices->setChecked(
        appSettings.GetValueOrDefault(key(APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES)) !=
        QLatin1String("0"));
    ui->chkLetTheProgramDecideNetworkCardToUse->setChecked(
        storedNumber(appSettings.GetValueOrDefault(
            key(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE))) == 1);

    // The automatic card box has to be set before these calls, because showCard() and
    // applyCardVisibility() read it to decide what is visible.
    loadCardList();
    showCard(ui->cmbNetworkCardToUse->currentIndex());
    applyCardVisibility();

    // Connected only after the last widget is filled, so that from here on only later changes
    // reach the slots.
    connectFieldChecks();
    connectCardList();
    // No check has run on the loaded values, so Save starts enabled; the first edit judges all the
    // fields, including those not touched.
    ui->btnSavePreferences->setEnabled(true);

    QDialog::showEvent(event);
}

void form_app_preferences::closeEvent(QCloseEvent* event)
{
    qCDebug(lumaqDebug) << "form_app_preferences::closeEvent";
    QDialog::closeEvent(event);
}

// Rereads the PC's cards and fills the combo box. Call it with the card list disconnected: clear()
// and the first addItem() change the current row and would otherwise run the slot while the box is
// half filled. The labels are not updated here, so the callers run showCard() afterwards.
void form_app_preferences::loadCardList()
{
    networkCards = GENLIB__GetNetworkAdaptersList();
    // Always the stored card, not the one chosen in the list and not saved.
    uint index = storedNumber(appSettings.GetValueOrDefault(key(APP_SETTING__NETWORK_CARD_TO_USE_IDX)));
    ui->cmbNetworkCardToUse->clear();
    // With two cards, a stored 1 is kept and a stored 2 is replaced by 0. With no cards the test
    // holds for every index, so 0 is stored then too.
    if (uint(networkCards.size()) <= index) {
        // The card is gone (fewer cards now): the first one takes its place at once.
        appSettings.SetValue(key(APP_SETTING__NETWORK_CARD_TO_USE_IDX), QStringLiteral("0"));
        index = 0;
    }
    // The rows are added in the order of networkCards, so one index serves the box, the list and
    // the stored setting.
    for (const NetworkCardRecord& card : qAsConst(networkCards))
        ui->cmbNetworkCardToUse->addItem(card.humanReadableName);
    // Without cards the box stays at row -1, which showCard() accepts.
    if (!networkCards.isEmpty())
        ui->cmbNetworkCardToUse->setCurrentIndex(int(index));
}

// Fills the labels for one row of networkCards and decides which notices are visible. An index
// outside the list, such as the -1 of an empty box, shows a default record and hides every notice.
void form_app_preferences::showCard(int index)
{
    // A card can vanish while the program runs: with no card the values stay empty.
    const bool valid = index >= 0 && index < networkCards.size();
    const NetworkCardRecord card = valid ? networkCards.at(index) : NetworkCardRecord();
    ui->lbl_ip_address_value->setText(card.ipAddress);
    ui->lbl_subnet_mask_value->setText(card.subnetMask);
    ui->lbl_gateway_ip_value->setText(card.gateway);
    ui->lbl_network_card_model_value->setText(card.adapterDescription);

    // The card widgets stay hidden while the program picks the card itself.
    const bool cardShown = !ui->chkLetTheProgramDecideNetworkCardToUse->isChecked();
    ui->lbl_dhcp_value->setVisible(cardShown && valid && card.dhcpEnabled);
    ui->lbl_now_disconnected_value->setVisible(cardShown && valid &&
                                               card.ipAddress == QLatin1String("0.0.0.0"));
    const bool wifiWarning = cardShown && valid && card.wireless;
    ui->lbl_wifi_warning_value_1->setVisible(wifiWarning);
    ui->lbl_wifi_warning_value_2->setVisible(wifiWarning);
    ui->lbl_wifi_warning_value_3->setVisible(wifiWarning);
}

// Shows or hides the card widgets according to the automatic card box. It reads the box itself, so
// it serves both the loading of the dialog and a click.
void form_app_preferences::applyCardVisibility()
{
    const bool cardShown = !ui->chkLetTheProgramDecideNetworkCardToUse->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(ui->cmbNetworkCardToUse), static_cast<QWidget*>(ui->btnRefresh),
          static_cast<QWidget*>(ui->lbl_network_card_model),
          static_cast<QWidget*>(ui->lbl_network_card_model_value), static_cast<QWidget*>(ui->lbl_ip_address),
          static_cast<QWidget*>(ui->lbl_ip_address_value), static_cast<QWidget*>(ui->lbl_subnet_mask),
          static_cast<QWidget*>(ui->lbl_subnet_mask_value), static_cast<QWidget*>(ui->lbl_gateway),
          static_cast<QWidget*>(ui->lbl_gateway_ip_value)})
        w->setVisible(cardShown);
    // The DHCP, disconnected and Wi-Fi notices depend on the card as well as on the box, so
    // showCard() sets them rather than the loop above.
    showCard(ui->cmbNetworkCardToUse->currentIndex());
}

// Colours the field and, when it is refused, disables Save. It never enables the button: one
// refused field keeps Save off however many accepted fields follow. The caller must therefore
// enable the button before the first call of a round.
bool form_app_preferences::markField(QLineEdit* field, bool accepted)
{
    field->setStyleSheet(accepted ? QString() : kRefused);
    if (!accepted)
        ui->btnSavePreferences->setEnabled(false);
    return accepted;
}

// Rechecks every field whichever one was edited, because the rules are linked: changing the
// gateway can make the first IP address refused or accepted. The text passed in is therefore not
// needed.
void form_app_preferences::OnTextBoxParameter_TextChanged(const QString& text)
{
    Q_UNUSED(text)
    for (QLineEdit* field : checkedLineEdits()) {
        if (field != ui->txtDefaultSubnetForNewDevices)
            field->setStyleSheet(QString());
    }
    // Starts the round as if all were accepted; the markField() calls below take it back for a
    // refusal. Moving this line after them would let refused values be saved.
    ui->btnSavePreferences->setEnabled(true);

    // Spaces vanish from the DNS fields as they are typed; that change is not checked twice.
    for (QLineEdit* dns : {ui->txtDefaultDNS_1_ForNewDevices, ui->txtDefaultDNS_2_ForNewDevices}) {
        disconnect(dns, &QLineEdit::textChanged, this, &form_app_preferences::OnTextBoxParameter_TextChanged);
        removeSpaces(dns);
        connect(dns, &QLineEdit::textChanged, this, &form_app_preferences::OnTextBoxParameter_TextChanged,
                Qt::AutoConnection);
    }

    const QString firstIp = ui->txtDefaultFirstIpForNewDevices->text();
    const QString gateway = ui->txtDefaultGatewayForNewDevices->text();
    // The first address must be valid and must differ from the gateway; when the two texts are
    // equal, the address is marked, not the gateway.
    markField(ui->txtDefaultFirstIpForNewDevices,
              GENLIB__IsValidDeviceIpAddress(firstIp, true) && firstIp != gateway);
    // The validator lets a number above its top stand while it is typed; such an ID would not fit
    // the devices' 16-bit IDs, so it is refused here as well.
    const uint firstId = storedNumber(ui->txtDefaultFirstIdForNewDevices->text());
    // An empty field counts as 0 and is refused, as are 1 and 60000; 2 and 59999 are accepted.
    markField(ui->txtDefaultFirstIdForNewDevices, firstId >= kMinFirstId && firstId <= kMaxFirstAcceptedId);
    markField(ui->txtDefaultGatewayForNewDevices, GENLIB__IsValidDeviceIpAddress(gateway, true));
    markField(ui->txtDefaultSubnetForNewDevices,
              GENLIB__IsValidSubnetMaskString(ui->txtDefaultSubnetForNewDevices->text()));
    markField(ui->txtDefaultDNS_1_ForNewDevices, isDnsAccepted(ui->txtDefaultDNS_1_ForNewDevices->text()));
    markField(ui->txtDefaultDNS_2_ForNewDevices, isDnsAccepted(ui->txtDefaultDNS_2_ForNewDevices->text()));

    // The description prefixes reach the devices: a character they cannot store is refused, and
    // said once for each new refusal rather than at every key.
    for (QLineEdit* prefix :
         {ui->txtDefaultNewDoorPanelsName, ui->txtDefaultNewIntercomsName, ui->txtDefaultNewIO_ModulesName}) {
        const QString refusal = DeviceTextInput::refusal(prefix->text());
        markField(prefix, refusal.isEmpty());
        // The message names the refused characters, so comparing whole messages is enough: typing
        // a good character after a bad one leaves it the same and opens no box, while another
        // refused character changes it.
        if (!refusal.isEmpty() && prefix->property("deviceTextRefusal").toString() != refusal)
            Prompts::instance().message(this, Prompts::Icon::Warning, tr("Lumaq Revura"), refusal);
        // Kept also when it is empty, so that a refused character which is deleted and then typed
        // again is reported again.
        prefix->setProperty("deviceTextRefusal", refusal);
    }
}

void form_app_preferences::OnComboBoxParameter_CurrentIndex_Changed(int index)
{
    showCard(index);
}

// Writes all the values one by one, so a failure part of the way may leave some of them stored.
// The dialog then stays open with the typed values, and the next Save tries every one again.
void form_app_preferences::on_btnSavePreferences_clicked()
{
    // Every value is tried; the dialog closes only when all of them reached the file.
    bool saved = true;
    const auto store = [this, &saved](const QString& settingKey, const QString& value) {
        // SetValue() must stand left of the &&: with the operands swapped, the first failure would
        // short-circuit and skip all the later writes.
        saved = appSettings.SetValue(settingKey, value) && saved;
    };
    store(key(APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL),
                         ui->txtDefaultNewDoorPanelsName->text());
    store(key(APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM),
                         ui->txtDefaultNewIntercomsName->text());
    store(key(APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE),
                         ui->txtDefaultNewIO_ModulesName->text());
    store(key(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES),
                         ui->txtDefaultFirstIdForNewDevices->text());
    store(key(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES),
                         ui->txtDefaultFirstIpForNewDevices->text());
    store(key(APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES),
                         ui->txtDefaultGatewayForNewDevices->text());
    store(key(APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES),
                         ui->txtDefaultSubnetForNewDevices->text());

    store(key(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES),
                         QString::number(ui->cmbDefaultLanguage_ForNewDevices->currentIndex()));

    const QString dns1 = ui->txtDefaultDNS_1_ForNewDevices->text();
    const QString dns2 = ui->txtDefaultDNS_2_ForNewDevices->text();
    store(key(APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES),
                         dns1.isEmpty() ? QStringLiteral("0.0.0.0") : dns1);
    store(key(APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES),
                         dns2.isEmpty() ? QStringLiteral("0.0.0.0") : dns2);

    // Kept also while the program picks the card; with no card at all the first is stored.
    const int card = ui->cmbNetworkCardToUse->currentIndex();
    // An empty box reports row -1, which is stored as 0 instead of being converted to a huge
    // unsigned number.
    store(key(APP_SETTING__NETWORK_CARD_TO_USE_IDX),
                         QString::number(card < 0 ? 0u : uint(card)));
    store(key(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE),
                         ui->chkLetTheProgramDecideNetworkCardToUse->isChecked() ? QStringLiteral("1")
                                                                                 : QStringLiteral("0"));

    // Offline mode is read once at start-up: a change needs the program started again.
    const bool wasOffline =
        appSettings.GetValueOrDefault(key(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED)) != QLatin1String("0");
    // The stored mode must be read before the store below overwrites it; afterwards the tick and
    // the stored value would agree and neither notice would appear.
    if (!wasOffline && ui->chkWorkOffline->isChecked())
        Prompts::instance().message(this, Prompts::Icon::Information, tr("Lumaq Revura"),
                                    tr("To enter OFFLINE MODE please close and then reopen this program"));
    else if (wasOffline && !ui->chkWorkOffline->isChecked())
        Prompts::instance().message(this, Prompts::Icon::Information, tr("Lumaq Revura"),
                                    tr("To exit OFFLINE MODE please close and then reopen this program"));
    store(key(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED),
                         ui->chkWorkOffline->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    store(key(APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES),
                         ui->chkAcceptConnectionsFromDevices->isChecked() ? QStringLiteral("1")
                                                                          : QStringLiteral("0"));
    // One failed write is enough to get here. The message is chosen in order: the trouble found
    // with the file, else the general text with the writer's reason, else the general text alone.
    if (!saved) {
        // The file's own trouble when it has one (its content, what is at its name); else the writer's
        // reason on a line of its own.
        const QString trouble = SettingsFileNotice::trouble(AppSettings::filePath());
        const QString text = tr("The preferences could not be saved to %1. Check that this file "
                                "and its folder can be written, then save again.")
                                 .arg(QDir::toNativeSeparators(AppSettings::filePath()));
        const QString why = appSettings.problem();
        Prompts::instance().message(this, Prompts::Icon::Critical, tr("Lumaq Revura"),
                                    !trouble.isEmpty() ? tr("The preferences could not be saved.") +
                                                             QLatin1Char('\n') + trouble
                                    : why.isEmpty() ? text
                                                    : text + QLatin1Char('\n') + why);
        return;
    }
    close();
}

void form_app_preferences::on_chkWorkOffline_clicked()
{
    ui->chkAcceptConnectionsFromDevices->setEnabled(!ui->chkWorkOffline->isChecked());
}

void form_app_preferences::on_chkLetTheProgramDecideNetworkCardToUse_clicked(bool checked)
{
    Q_UNUSED(checked)
    applyCardVisibility();
}

// Follows the order of showEvent(): signal off, fill, show, signal on. With the slot disconnected,
// showCard() has to be called by hand. The text fields keep what was typed.
void form_app_preferences::on_btnRefresh_clicked()
{
    disconnectCardList();
    loadCardList();
    showCard(ui->cmbNetworkCardToUse->currentIndex());
    applyCardVisibility();
    connectCardList();
}
