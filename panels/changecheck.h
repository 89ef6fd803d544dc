#pragma once

class QWidget;

// One run of a panel's change check: colours each compared field that differs from the device's
// copy, clears the others, and gathers the (changed, valid) pair that the panel reports.
//
//   ChangeCheck check;
//   check.field(ui->txtPort, work.port() != device.port());   // coloured when it differs
//   check.difference(work.enabled() != device.enabled());      // a check box: counted, not coloured
//   check.invalid(m_invalidInput);                             // a refused entry
//   emit EepromSection__XChanged(check.changed(), check.valid());
//
// The pairs are (false, true), (true, true) and, while an entry is refused, (true, false).
class ChangeCheck
{
public:
    ChangeCheck& field(QWidget* widget, bool differs);
    ChangeCheck& difference(bool differs);
    ChangeCheck& invalid(bool refused);

    bool changed() const { return m_differs || m_invalid; }
    bool valid() const { return !m_invalid; }
    // True when some field differs, whatever the validity.
    bool differs() const { return m_differs; }

private:
    bool m_differs = false;
    bool m_invalid = false;
};
