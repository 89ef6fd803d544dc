#pragma once

#include "registry/devicefieldtext.h"

#include <QCoreApplication>
#include <QString>

class QLabel;
class QLineEdit;

// A line edit whose text goes into a fixed device field of `fieldSize` bytes (fieldSize - 1 bytes
// of device code page text, then NUL). check() decides whether the current text may be stored:
// a text longer than the field, or holding a character the code page lacks, is refused visibly
// (the warning label shows, its tool tip says why) and never stored cut or with '?' in it.
//
//   m_server = DeviceTextInput(ui->txtSipServer, 128, ui->lblServerUrlOrIP__Warnings);
//   void Panel::OnTextEdited() {
//       if (m_server.check()) view.Set_SipSettings__ServerUrl(ui->txtSipServer->text());
//       else m_invalid = true;                 // the stored value keeps its last valid text
//   }
class DeviceTextInput
{
    Q_DECLARE_TR_FUNCTIONS(DeviceTextInput)
public:
    DeviceTextInput() = default;
    DeviceTextInput(QLineEdit* edit, uint32_t fieldSize, QLabel* warning = nullptr);

    // With true the label's text becomes the reason too (for message labels); by default the
    // form's own text ("!!") stays and only the tool tip carries the reason.
    void setMessageInLabel(bool on) { m_messageInLabel = on; }

    // Checks the edit's current text and shows or hides the warning label.
    bool check();
    // The same, and a text empty or of spaces only is refused too (the label shows, without a reason).
    bool checkNotBlank();
    bool isValid() const { return !m_blank && m_check.fit == DeviceFieldText::Fit::Fits; }
    // The encoded text of the last check (empty while refused).
    QByteArray bytes() const { return isValid() ? m_check.bytes : QByteArray(); }
    // Why the last check refused the text; empty while valid.
    QString message() const;
    uint32_t fieldSize() const { return m_fieldSize; }

    // Loads a stored text without running the edit's slots and hides the warning.
    void load(const QString& text);

    // Cuts the edit's text to `maxCharacters` (never inside a surrogate pair) without running its
    // slots, the cursor kept where it was; true when it cut. For fields that, as the device dialogs
    // always did, take no character beyond their limit.
    static bool cutToLength(QLineEdit* edit, int maxCharacters);

    // For texts checked without an edit of their own (descriptions, description prefixes): empty
    // when the devices can store the text; otherwise the message that says what is refused.
    static QString refusal(const QString& text);

private:
    QLineEdit* m_edit = nullptr;
    QLabel* m_warning = nullptr;
    uint32_t m_fieldSize = 0;
    bool m_messageInLabel = false;
    bool m_blank = false;
    DeviceFieldText::Check m_check;
};
