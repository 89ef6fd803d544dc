/*
 * Compares a device's model, submodel and firmware version with a table of rules and locks the
 * controls of features that are not open. evaluate, setOpen and setOpenFeatures update m_open;
 * applyLocks then works out which controls must be locked and compares them with m_locks. Locking
 * does not disable a control in Qt: an event filter on it and its child widgets swallows input and
 * answers a mouse press with the refusal text.
 */
#include "firmwaregates.h"

#include "panelmessages.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__base.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

const char kLockedProperty[] = "firmwareLocked";

// Input a locked control never sees. A press is refused with a box; the rest silently.
bool isRefusedInput(QEvent::Type type)
{
    // MouseButtonPress is not listed because eventFilter answers it earlier with a box. Unlisted
    // types such as paint and resize must pass, or the locked control would no longer be drawn.
    switch (type) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

} // namespace

DeviceFirmware DeviceFirmware::ofImage(const unsigned char* image, uint32_t size)
{
    DeviceFirmware f;
    if (!image || size == 0)
        return f;
    // The cast only satisfies the view's constructor; nothing but getters is called on the view
    // here.
    const eeprom__base view(const_cast<unsigned char*>(image), size);
    unsigned char version[3] = {0, 0, 0};
    view.Get_BaseSettings__FirmwareVersion(version);
    f.modelId = view.Get_BaseSettings__ModelId();
    // The bytes arrive with the patch first: 3, 2, 1 is version 1.2.3.
    f.patch = version[0];
    f.minor = version[1];
    f.major = version[2];
    f.subModel = view.Get_BaseSettings__Submodel();
    return f;
}

bool DeviceFirmware::atLeast(uint8_t requiredMajor, uint8_t requiredMinor, uint8_t requiredPatch,
                             bool comparePatch) const
{
    return GENLIB__FirmwareVersionAtLeast(major, minor, patch, requiredMajor, requiredMinor, requiredPatch,
                                          comparePatch);
}

bool FirmwareRule::holdsFor(const DeviceFirmware& firmware) const
{
    // Model 0 matches any model, and a negative submodel bound leaves that side open. Both bounds
    // are inclusive: from 2 to 4 accepts 2, 3 and 4.
    if (modelId != 0 && firmware.modelId != modelId)
        return false;
    if (subModelFrom >= 0 && firmware.subModel < subModelFrom)
        return false;
    if (subModelTo >= 0 && firmware.subModel > subModelTo)
        return false;
    return firmware.atLeast(major, minor, patch, comparePatch);
}

FirmwareGates::FirmwareGates(QWidget* page, std::vector<FirmwareGate> table)
    : QObject(page), m_page(page), m_table(std::move(table))
{
}

FirmwareGates::~FirmwareGates()
{
    // A copy of the keys is needed, since unlock removes entries from m_locks during the loop.
    const QList<QWidget*> locked = m_locks.keys();
    for (QWidget* control : locked)
        unlock(control);
}

void FirmwareGates::evaluate(const unsigned char* image, uint32_t size)
{
    evaluate(DeviceFirmware::ofImage(image, size));
}

void FirmwareGates::evaluate(const DeviceFirmware& firmware)
{
    m_firmware = firmware;
    m_open.clear();
    for (const FirmwareGate& gate : m_table) {
        // A gate without rules is open for any firmware; otherwise one rule that holds is enough.
        bool open = gate.rules.empty();
        for (const FirmwareRule& rule : gate.rules)
            open = open || rule.holdsFor(firmware);
        // Gates that share a feature are joined by a logical or, so one open gate opens the
        // feature for all of them.
        m_open[gate.feature] = m_open.value(gate.feature, false) || open;
    }
    applyLocks();
}

void FirmwareGates::setOpen(int feature, bool open)
{
    m_open[feature] = open;
    applyLocks();
}

void FirmwareGates::applyLocks()
{
    QHash<QWidget*, QString> toLock;
    for (const FirmwareGate& gate : m_table) {
        if (m_open.value(gate.feature, false))
            continue;
        for (QWidget* control : gate.controls) {
            // A control listed under several features is locked as soon as one of them is closed,
            // and the first closed gate in table order supplies the refusal text.
            if (control && !toLock.contains(control))
                toLock.insert(control, gate.refusal.isEmpty() ? PanelMessages::firmwareLockedText() : gate.refusal);
        }
    }
    applyLocks(toLock);
}

void FirmwareGates::setOpenFeatures(const QHash<int, bool>& open)
{
    m_open.clear();
    // A feature the caller leaves out counts as open here, whereas isOpen and applyLocks take a
    // feature absent from m_open as closed.
    for (const FirmwareGate& gate : m_table)
        m_open[gate.feature] = open.value(gate.feature, true);
    applyLocks();
}

void FirmwareGates::applyLocks(const QHash<QWidget*, QString>& toLock)
{
    const QList<QWidget*> locked = m_locks.keys();
    for (QWidget* control : locked) {
        if (!toLock.contains(control))
            unlock(control);
    }
    for (auto it = toLock.cbegin(); it != toLock.cend(); ++it) {
        // A control that is already locked only gets the new text. Locking it again would save
        // NoFocus as its original focus policy, and unlock could not bring the real one back.
        if (m_locks.contains(it.key()))
            m_locks[it.key()].refusal = it.value();
        else
            lock(it.key(), it.value());
    }
}

bool FirmwareGates::isOpen(int feature) const
{
    return m_open.value(feature, false);
}

bool FirmwareGates::isLocked(const QWidget* control) const
{
    return m_locks.contains(const_cast<QWidget*>(control));
}

void FirmwareGates::refuseChoice() const
{
    PanelMessages::showMessageBox(m_page, PanelMessages::firmwareUnsupportedChoiceText(), 2);
}

void FirmwareGates::lock(QWidget* control, const QString& refusal)
{
    Lock l;
    l.refusal = refusal;
    // A filter sees only the events of the widget it is installed on, so the child widgets need it
    // too. Children added after this point are not covered until the control is locked anew.
    QList<QWidget*> widgets = control->findChildren<QWidget*>();
    // The control itself must come first: unlock looks at the front entry to learn whether it
    // still exists.
    widgets.prepend(control);
    const bool hadFocus = control->hasFocus() || control->isAncestorOf(QApplication::focusWidget());
    for (QWidget* w : widgets) {
        w->installEventFilter(this);
        m_watchedToControl.insert(w, control);
        // The policy has to be saved before the next line overwrites it.
        l.watched.push_back({w, w->focusPolicy()});
        w->setFocusPolicy(Qt::NoFocus);
    }
    // Changing the focus policy does not take away focus already held, so it is cleared
    // explicitly.
    if (hadFocus)
        QApplication::focusWidget()->clearFocus();
    control->setProperty(kLockedProperty, true);
    m_locks.insert(control, l);
}

void FirmwareGates::unlock(QWidget* control)
{
    const Lock l = m_locks.take(control);
    for (const Watched& w : l.watched) {
        m_watchedToControl.remove(w.widget.data());
        if (w.widget) {
            w.widget->removeEventFilter(this);
            w.widget->setFocusPolicy(w.focusPolicy);
        }
    }
    // The control may be gone already when the page is torn down.
    if (!l.watched.empty() && l.watched.front().widget)
        control->setProperty(kLockedProperty, false);
}

QWidget* FirmwareGates::lockedControlOf(QObject* watched) const
{
    return m_watchedToControl.value(watched, nullptr);
}

bool FirmwareGates::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* control = lockedControlOf(watched);
    if (!control)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // The text is looked up by the locked control, so a press on one of its children shows the
        // same refusal.
        PanelMessages::showMessageBox(m_page, m_locks.value(control).refusal, 2);
        emit refused(control);
        return true;
    }
    if (isRefusedInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}
