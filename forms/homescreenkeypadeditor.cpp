#include "homescreenkeypadeditor.h"

#include "ui_homescreenkeypadeditor.h"

#include "common/genlib_tablerows.h"
#include "common/genlib_text.h"
#include "devicemodel/outdoorpanelapartmentcalls.h"
#include "panels/changecheck.h"
#include "panels/loadguard.h"
#include "panels/panelmessages.h"

#include <QDebug>
#include <QEvent>

namespace {

// Idle-screen defaults per display language: 16 characters each (the Norwegian row 1 has 13).
const char* const row1Defaults[] = {"ENTER FLAT NR.  ", "DIGITA N. APP.  ", "COMPOSEZ N.APPT.", "MARCAR. N. VIV. ",
                                    "TEILNEHMER NU.  ", "TAST LEIL.NR.",    "MARQUE N.HABIT. "};
const char* const row2Defaults[] = {"<> TO SEARCH    ", "<> PER CERCARE  ", "<> POUR RECHER. ", "<> PARA BUSCAR  ",
                                    "<> FUR SUCHEN   ", "<BLA IGJENNOM>  ", "<> OU PROCURE   "};
constexpr int ApartmentChars = 6;

} // namespace

HomeScreenKeypadEditor::HomeScreenKeypadEditor(QWidget* parent) : QWidget(parent), ui(new Ui::HomeScreenKeypadEditor)
{
    ui->setupUi(this);
    for (QLineEdit* row : {ui->txtHomeScreenRow1_Text, ui->txtHomeScreenRow2_Text, ui->txtHomeScreenRow3_Text}) {
        row->setMaxLength(31);
        connect(row, &QLineEdit::textChanged, this, &HomeScreenKeypadEditor::OnTextBoxParameter_TextEdited);
    }
    for (QLineEdit* apartment : {ui->txtBellButton__AptID_ToCall, ui->txtEnterButton__AptID_ToCall})
        connect(apartment, &QLineEdit::textChanged, this, &HomeScreenKeypadEditor::OnTextBoxParameter_TextEdited);
    for (QComboBox* size : {ui->cmbHomeScreenRow1_TextSize, ui->cmbHomeScreenRow2_TextSize,
                            ui->cmbHomeScreenRow3_TextSize}) {
        size->clear();
        size->addItems({tr("SMALL"), tr("MEDIUM")});
        connect(size, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &HomeScreenKeypadEditor::OnComboBoxParameter_CurrentIndexChanged);
    }
    for (QLabel* warning : {ui->lblBellButtonCallApt_ID__Warnings, ui->lblEnterButtonCallApt_ID__Warnings})
        warning->setStyleSheet(QStringLiteral("QLabel { color : red }"));
    ui->chkEnterButtonEnabled->installEventFilter(this);
}

HomeScreenKeypadEditor::~HomeScreenKeypadEditor()
{
    delete ui;
}

QString HomeScreenKeypadEditor::defaultRow1(unsigned char language)
{
    return QString::fromLatin1(row1Defaults[language > 6 ? 0 : language]);
}

QString HomeScreenKeypadEditor::defaultRow2(unsigned char language)
{
    return QString::fromLatin1(row2Defaults[language > 6 ? 0 : language]);
}

HomeScreenKeypadEditor::Key HomeScreenKeypadEditor::bell() const
{
    return {ui->chkBellButtonEnabled, ui->lblBellButtonCallApt_ID, ui->txtBellButton__AptID_ToCall,
            ui->lblBellButtonCallApt_ID__Warnings};
}

HomeScreenKeypadEditor::Key HomeScreenKeypadEditor::enter() const
{
    return {ui->chkEnterButtonEnabled, ui->lblEnterButtonCallApt_ID, ui->txtEnterButton__AptID_ToCall,
            ui->lblEnterButtonCallApt_ID__Warnings};
}

void HomeScreenKeypadEditor::showKey(const Key& key, bool shown, bool withWarning)
{
    key.label->setVisible(shown);
    key.apartment->setVisible(shown);
    key.warning->setVisible(shown && withWarning);
}

void HomeScreenKeypadEditor::loadKey(const Key& key, const QString& apartment)
{
    key.enabled->show();
    key.warning->clear();
    key.enabled->setChecked(!apartment.isEmpty());
    key.apartment->setText(apartment);
    showKey(key, !apartment.isEmpty(), false);
}

void HomeScreenKeypadEditor::Load(const Setup& setup)
{
    m_setup = setup;
    LoadGuard guard = LoadGuard::forFields(this);
    const Key b = bell();
    m_bellInUse = setup.subModel <= 1;
    if (setup.subModel == 1) {
        loadKey(b, setup.edited->Get_BellButtonSettings__AptIdToCall());
    } else if (setup.subModel == 0) {
        b.enabled->hide();
        showKey(b, false, false);
        b.enabled->setChecked(false);
        b.apartment->clear();
    } else {
        // The byte also carries the RFID reader's identity: it says nothing of the bell key, whose
        // widgets and stored call stay as they are.
        qDebug() << "ERRORE BELL BUTTON";
    }
    const Key e = enter();
    if (setup.enterKeyAvailable) {
        loadKey(e, setup.edited->Get_EnterButtonSettings__AptIdToCall());
    } else {
        e.enabled->show();
        e.enabled->setChecked(false);
        e.warning->clear();
        showKey(e, false, false);
    }
    ui->txtHomeScreenRow1_Text->setText(setup.edited->Get_HomeScreenSettings__Row0_Text());
    ui->txtHomeScreenRow2_Text->setText(setup.edited->Get_HomeScreenSettings__Row1_Text());
    ui->txtHomeScreenRow3_Text->setText(setup.edited->Get_HomeScreenSettings__Row2_Text());
    ui->cmbHomeScreenRow1_TextSize->setCurrentIndex(setup.edited->Get_HomeScreenSettings__Row0_TextSize());
    ui->cmbHomeScreenRow2_TextSize->setCurrentIndex(setup.edited->Get_HomeScreenSettings__Row1_TextSize());
    ui->cmbHomeScreenRow3_TextSize->setCurrentIndex(setup.edited->Get_HomeScreenSettings__Row2_TextSize());
    for (QWidget* field : std::initializer_list<QWidget*>{
             ui->txtHomeScreenRow1_Text, ui->txtHomeScreenRow2_Text, ui->txtHomeScreenRow3_Text,
             ui->cmbHomeScreenRow1_TextSize, ui->cmbHomeScreenRow2_TextSize, ui->cmbHomeScreenRow3_TextSize,
             ui->txtBellButton__AptID_ToCall, ui->txtEnterButton__AptID_ToCall})
        field->setStyleSheet(QString());
}

QString HomeScreenKeypadEditor::passKey(const Key& key)
{
    key.warning->clear();
    QString text = key.apartment->text().left(ApartmentChars).toUpper();
    GENLIB__RemoveNonHexCharacters(text);
    if (text != key.apartment->text()) {
        const QSignalBlocker blocker(key.apartment);
        key.apartment->setText(text);
    }
    QString message;
    if (GENLIB__ValidateApartmentNumber(text, m_setup.leadingZeroAllowed, &message, nullptr, 0) != 0)
        key.warning->setText(message);
    key.warning->setVisible(key.enabled->isChecked() && !message.isEmpty());
    return text;
}

bool HomeScreenKeypadEditor::keyValid(const Key& key) const
{
    QString message;
    return GENLIB__ValidateApartmentNumber(key.apartment->text(), m_setup.leadingZeroAllowed, &message, nullptr, 0) == 0;
}

void HomeScreenKeypadEditor::OnTextBoxParameter_TextEdited(const QString&)
{
    if (!m_setup.edited)
        return;
    if (sender() == bell().apartment)
        m_bellInUse = true;
    if (m_bellInUse) {
        if (bell().enabled->isChecked())
            m_setup.edited->Set_BellButtonSettings__AptIdToCall(passKey(bell()));
        else
            m_setup.edited->Set_BellButtonSettings__AptIdToCall(QString());
    }
    if (m_setup.enterKeyAvailable) {
        if (enter().enabled->isChecked())
            m_setup.edited->Set_EnterButtonSettings__AptIdToCall(passKey(enter()));
        else
            m_setup.edited->Set_EnterButtonSettings__AptIdToCall(QString());
    }
    m_setup.edited->Set_HomeScreenSettings__Row0_Text(ui->txtHomeScreenRow1_Text->text());
    m_setup.edited->Set_HomeScreenSettings__Row1_Text(ui->txtHomeScreenRow2_Text->text());
    m_setup.edited->Set_HomeScreenSettings__Row2_Text(ui->txtHomeScreenRow3_Text->text());
    emit ParametersEdited();
}

void HomeScreenKeypadEditor::OnComboBoxParameter_CurrentIndexChanged(int)
{
    if (!m_setup.edited)
        return;
    const int sizes[3] = {ui->cmbHomeScreenRow1_TextSize->currentIndex(), ui->cmbHomeScreenRow2_TextSize->currentIndex(),
                          ui->cmbHomeScreenRow3_TextSize->currentIndex()};
    if (sizes[0] >= 0)
        m_setup.edited->Set_HomeScreenSettings__Row0_TextSize(uint8_t(sizes[0]));
    if (sizes[1] >= 0)
        m_setup.edited->Set_HomeScreenSettings__Row1_TextSize(uint8_t(sizes[1]));
    if (sizes[2] >= 0)
        m_setup.edited->Set_HomeScreenSettings__Row2_TextSize(uint8_t(sizes[2]));
    emit ParametersEdited();
}

void HomeScreenKeypadEditor::keyClicked(const Key& key, bool isBell)
{
    if (!m_setup.edited)
        return;
    {
        const QSignalBlocker blocker(key.apartment);
        key.apartment->clear();
    }
    if (isBell) {
        m_bellInUse = true;
        m_setup.edited->Set_BellButtonSettings__AptIdToCall(QString());
    } else {
        m_setup.edited->Set_EnterButtonSettings__AptIdToCall(QString());
    }
    OnTextBoxParameter_TextEdited(QString());
    const bool checked = key.enabled->isChecked();
    qDebug() << (checked ? "CHECKED" : "UNCHECKED");
    showKey(key, checked, true);
    key.warning->setVisible(checked);
}

void HomeScreenKeypadEditor::on_chkBellButtonEnabled_clicked()
{
    keyClicked(bell(), true);
}

void HomeScreenKeypadEditor::on_chkEnterButtonEnabled_clicked()
{
    keyClicked(enter(), false);
}

void HomeScreenKeypadEditor::on_btnRestoreHomeScreen_DefaultValues_clicked()
{
    if (!m_setup.edited)
        return;
    const unsigned char language = m_setup.languageIdx ? m_setup.languageIdx() : 0;
    ui->txtHomeScreenRow1_Text->setText(defaultRow1(language));
    ui->txtHomeScreenRow2_Text->setText(m_setup.subModel == 1 ? defaultRow2(language) : QString());
    ui->txtHomeScreenRow3_Text->clear();
    ui->cmbHomeScreenRow1_TextSize->setCurrentIndex(1);
    ui->cmbHomeScreenRow2_TextSize->setCurrentIndex(0);
    ui->cmbHomeScreenRow3_TextSize->setCurrentIndex(0);
}

bool HomeScreenKeypadEditor::keysValid() const
{
    if (m_bellInUse && bell().enabled->isChecked() && !keyValid(bell()))
        return false;
    if (m_setup.enterKeyAvailable && enter().enabled->isChecked() && !keyValid(enter()))
        return false;
    return true;
}

bool HomeScreenKeypadEditor::compareAndMark()
{
    if (!m_setup.edited || !m_setup.device)
        return false;
    const OutdoorPanelApartmentCalls& e = *m_setup.edited;
    const OutdoorPanelApartmentCalls& d = *m_setup.device;
    ChangeCheck check;
    check.field(ui->txtBellButton__AptID_ToCall,
                e.Get_BellButtonSettings__AptIdToCall() != d.Get_BellButtonSettings__AptIdToCall());
    if (m_setup.enterKeyAvailable)
        check.field(ui->txtEnterButton__AptID_ToCall,
                    e.Get_EnterButtonSettings__AptIdToCall() != d.Get_EnterButtonSettings__AptIdToCall());
    check.field(ui->txtHomeScreenRow1_Text, e.Get_HomeScreenSettings__Row0_Text() != d.Get_HomeScreenSettings__Row0_Text());
    check.field(ui->txtHomeScreenRow2_Text, e.Get_HomeScreenSettings__Row1_Text() != d.Get_HomeScreenSettings__Row1_Text());
    check.field(ui->txtHomeScreenRow3_Text, e.Get_HomeScreenSettings__Row2_Text() != d.Get_HomeScreenSettings__Row2_Text());
    check.field(ui->cmbHomeScreenRow1_TextSize,
                e.Get_HomeScreenSettings__Row0_TextSize() != d.Get_HomeScreenSettings__Row0_TextSize());
    check.field(ui->cmbHomeScreenRow2_TextSize,
                e.Get_HomeScreenSettings__Row1_TextSize() != d.Get_HomeScreenSettings__Row1_TextSize());
    check.field(ui->cmbHomeScreenRow3_TextSize,
                e.Get_HomeScreenSettings__Row2_TextSize() != d.Get_HomeScreenSettings__Row2_TextSize());
    return check.differs();
}

bool HomeScreenKeypadEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->chkEnterButtonEnabled && !m_setup.enterKeyAvailable &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        PanelMessages::showMessageBox(this, PanelMessages::firmwareUnsupportedChoiceText(), 2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
