#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class Form_CascadeModeAdvanced__ChangeRingingTime;
}

// Small modal dialog in which the installer picks the ringing time of an Advanced cascade stage,
// for that stage or for all 16. Closing it in any way rejects it; an empty chosen time afterwards
// means that no confirm button was pressed.
class Form_CascadeModeAdvanced__ChangeRingingTime : public QDialog
{
    Q_OBJECT

public:
    explicit Form_CascadeModeAdvanced__ChangeRingingTime(QWidget* parent = nullptr);
    ~Form_CascadeModeAdvanced__ChangeRingingTime() override;

    // Empties the chosen time and shows `text` when it is one of the choices.
    void SetCurrentRingingTime(const QString& text);
    QString chosenRingingTime() const { return m_chosen; }
    bool forAllStages() const { return m_allStages; }

public slots:
    void on_btnConfirm_ForThisStage_clicked();
    void on_btnConfirm_ForAllStages_clicked();

private:
    void choose(bool allStages);

    Ui::Form_CascadeModeAdvanced__ChangeRingingTime* ui;
    QString m_chosen;
    bool m_allStages = false;
};
