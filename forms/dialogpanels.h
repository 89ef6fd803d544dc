#pragma once

#include <QObject>

class QWidget;

// How the option dialogs put their panels in place at a load.
namespace DialogPanels {

// The panel goes into its container's layout (made once, without margins); a panel already there
// stays where it is. The container is shown.
void place(QWidget* container, QWidget* panel);

// Exactly one connection of the signal to the slot, whatever earlier loads made.
template <class Sender, class Signal, class Receiver, class Slot>
void relink(Sender* sender, Signal signal, Receiver* receiver, Slot slot)
{
    QObject::disconnect(sender, signal, receiver, slot);
    QObject::connect(sender, signal, receiver, slot);
}

} // namespace DialogPanels
