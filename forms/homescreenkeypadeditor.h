#pragma once

#include <QWidget>

#include <functional>

class OutdoorPanelApartmentCalls;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace Ui {
class HomeScreenKeypadEditor;
}

// The keypad and home-screen part of the GENERAL tab of the 8102 and 8106: the apartment that the
// bell key and the enter key call, the three idle-screen rows with their font sizes and the
// "Defaults" button. Edits go straight into the dialog's edited image; the dialog runs its
// general-tab check on ParametersEdited and asks keysValid() and compareAndMark() there.
class HomeScreenKeypadEditor : public QWidget
{
    Q_OBJECT

public:
    struct Setup
    {
        OutdoorPanelApartmentCalls* edited = nullptr;
        const OutdoorPanelApartmentCalls* device = nullptr;
        unsigned char subModel = 0;      // 1: the panel has a bell key
        bool leadingZeroAllowed = false; // firmware 2.3 or later
        bool enterKeyAvailable = true;   // 8102: firmware 2.4 or later
        std::function<unsigned char()> languageIdx; // display language of the edited image
    };

    explicit HomeScreenKeypadEditor(QWidget* parent = nullptr);
    ~HomeScreenKeypadEditor() override;

    // Shows the device's values; writes nothing and reports nothing.
    void Load(const Setup& setup);
    // False while an enabled key holds an apartment number that the rules refuse.
    bool keysValid() const;
    // Colours the fields that differ from the device's image (and clears the others); true when any does.
    bool compareAndMark();

    // The default texts of row 1 and row 2 for a display language (0-6; above 6 counts as 0).
    static QString defaultRow1(unsigned char language);
    static QString defaultRow2(unsigned char language);

signals:
    void ParametersEdited();

public slots:
    void on_chkBellButtonEnabled_clicked();
    void on_chkEnterButtonEnabled_clicked();
    void on_btnRestoreHomeScreen_DefaultValues_clicked();
    void OnTextBoxParameter_TextEdited(const QString& text);
    void OnComboBoxParameter_CurrentIndexChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Key
    {
        QCheckBox* enabled;
        QLabel* label;
        QLineEdit* apartment;
        QLabel* warning;
    };
    Key bell() const;
    Key enter() const;
    void showKey(const Key& key, bool shown, bool withWarning);
    void loadKey(const Key& key, const QString& apartment);
    // Cleans the typed apartment and returns it; the warning label gets the rule's message, if any.
    QString passKey(const Key& key);
    bool keyValid(const Key& key) const;
    void keyClicked(const Key& key, bool isBell);

    Ui::HomeScreenKeypadEditor* ui;
    Setup m_setup;
    // The bell key's field is checked and written: the sub-model byte says whether the panel has the
    // key (0 or 1), or the installer edited the key since the load.
    bool m_bellInUse = false;
};
