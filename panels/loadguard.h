#pragma once

#include <QList>
#include <QSignalBlocker>

#include <initializer_list>
#include <vector>

class QObject;
class QWidget;

// Fills widgets without running their change slots: blocks the signals of the given widgets for
// the guard's lifetime (the effect of cutting and remaking the connections, in one line).
//
//   {
//       LoadGuard guard{ui->cmbMode, ui->txtName, ui->chkEnabled};
//       ui->txtName->setText(view.name());   // no change slot runs, nothing is marked or reported
//   }
//
// The validating line edits are never blocked by forFields(): they must recompute their validity
// from the text they are given; block their value_changed() receivers instead.
class LoadGuard
{
public:
    LoadGuard(std::initializer_list<QObject*> objects);
    explicit LoadGuard(const QList<QObject*>& objects);
    // Every input field below `root`: line edits, combos, buttons, spin boxes, item views.
    static LoadGuard forFields(QWidget* root);

    ~LoadGuard();
    LoadGuard(LoadGuard&&) = default;
    LoadGuard(const LoadGuard&) = delete;
    LoadGuard& operator=(const LoadGuard&) = delete;

private:
    std::vector<QSignalBlocker> m_blockers;
};
