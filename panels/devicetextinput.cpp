/*
 * Checks whether the text of a line edit fits a device field and keeps the result of the last
 * check. check and checkNotBlank set that result and the warning label together, while isValid,
 * bytes and message only read it, so after an edit a check must run before they are used.
 */
#include "devicetextinput.h"

#include "changemark.h"
#include "panelmessages.h"

#include "common/devicetextcodec.h"
#include "common/genlib_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

DeviceTextInput::DeviceTextInput(QLineEdit* edit, uint32_t fieldSize, QLabel* warning)
    : m_edit(edit), m_warning(warning), m_fieldSize(fieldSize)
{
}

bool DeviceTextInput::check()
{
    // An earlier checkNotBlank may have set this, and isValid would stay false for a good text.
    m_blank = false;
    m_check = DeviceFieldText::check(m_edit ? m_edit->text() : QString(), m_fieldSize);
    const QString reason = message();
    if (m_warning) {
        m_warning->setToolTip(reason);
        if (reason.isEmpty())
            ChangeMark::hideWarning(m_warning);
        else
            ChangeMark::showWarning(m_warning, m_messageInLabel ? reason : QString());
    }
    return isValid();
}

bool DeviceTextInput::checkNotBlank()
{
    if (!m_edit || !GENLIB__IsStringBlank(m_edit->text()))
        return check();
    m_check = DeviceFieldText::Check();
    // This flag alone makes isValid false, whatever the fit in m_check says.
    m_blank = true;
    if (m_warning) {
        m_warning->setToolTip(QString());
        ChangeMark::showWarning(m_warning);
    }
    return false;
}

QString DeviceTextInput::message() const
{
    switch (m_check.fit) {
    case DeviceFieldText::Fit::Fits:
        return QString();
    case DeviceFieldText::Fit::TooLong:
        return PanelMessages::textTooLongText(m_check.room);
    case DeviceFieldText::Fit::Unencodable:
        return PanelMessages::characterNotAllowedText(m_check.badCharacter);
    }
    return QString();
}

void DeviceTextInput::load(const QString& text)
{
    m_check = DeviceFieldText::Check();
    m_blank = false;
    if (m_edit) {
        const QSignalBlocker blocker(m_edit);
        m_edit->setText(text);
    }
    if (m_warning) {
        m_warning->setToolTip(QString());
        ChangeMark::hideWarning(m_warning);
    }
}

bool DeviceTextInput::cutToLength(QLineEdit* edit, int maxCharacters)
{
    // The limit counts UTF-16 units, so a character outside the basic plane takes two.
    if (!edit || edit->text().size() <= maxCharacters)
        return false;
    QString cut = edit->text().left(maxCharacters);
    // With a limit of 5 and a pair at units 5 and 6, the cut would end in half a character; that
    // half is dropped and 4 units remain.
    if (!cut.isEmpty() && cut.at(cut.size() - 1).isHighSurrogate())
        cut.chop(1);
    // Read before setText, which moves the cursor to the end, then limited to the new length.
    const int cursor = edit->cursorPosition();
    const QSignalBlocker blocker(edit);
    edit->setText(cut);
    edit->setCursorPosition(qMin(cursor, cut.size()));
    return true;
}

QString DeviceTextInput::refusal(const QString& text)
{
    const QString missing = DeviceTextCodec::uncarriable(text);
    if (missing.isEmpty())
        return QString();
    return tr("The devices cannot store these characters: %1. Please use other characters.").arg(missing);
}
