#pragma once

#include <QCoreApplication>
#include <QString>

#include "common/devicetablefile.h"

class QWidget;

// The boxes and the shared texts of the setting panels. Boxes go through the prompt service
// (platform/prompts.h), so tests answer them with ScriptedPrompts.
class PanelMessages
{
    Q_DECLARE_TR_FUNCTIONS(PanelMessages)

public:
    // Box titled "Lumaq Revura" with one OK button: kind 1 information, 2 warning, 3 critical; any
    // other kind shows nothing. `text` is shown as given (translate it in the caller's context),
    // always as plain text.
    static void showMessageBox(QWidget* parent, const QString& text, int kind);
    // Yes/No question: kind 1 question, 2 warning, 3 critical; true only for Yes. Any other kind
    // asks nothing and answers false.
    static bool askYesOrNo(QWidget* parent, const QString& title, const QString& text, int kind);

    // A control whose setting the device's firmware lacks was pressed.
    static QString firmwareLockedText();
    // A choice the device's firmware does not support was made.
    static QString firmwareUnsupportedChoiceText();
    // An operation that needs the devices, asked for in offline mode.
    static QString offlineModeText();
    // Why a table file's editor is disabled (nothing for a well-formed file).
    static QString tableFileProblemText(DeviceTableFile::Shape shape, const QString& fileName);
    // A text refused for a fixed device field.
    static QString textTooLongText(uint32_t maxBytes);
    static QString characterNotAllowedText(const QString& character);
};
