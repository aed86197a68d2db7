// Typing into a field as a user does: the field's text selected and typed over key by key, then
// Return pressed or the keyboard focus moved away.
#pragma once

#include <QCoreApplication>
#include <QFocusEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace Keyboard {
/// Selects the whole text of field, erases it and types text, one key at a time.
inline void retype(QWidget& field, const QString& text) {
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, text);
}
inline void pressReturn(QWidget& field) {
    QTest::keyClick(&field, Qt::Key_Return);
}
/// The field loses the keyboard focus, as when the user clicks another one.
inline void leave(QWidget& field) {
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&field, &out);
}
/// How the user says a typed number is done.
enum class Finish { Return, Leave };
inline void finish(QWidget& field, Finish how) {
    if (how == Finish::Return)
        pressReturn(field);
    else
        leave(field);
}
/// Types text over the field's text and finishes it.
inline void enter(QWidget& field, const QString& text, Finish how = Finish::Return) {
    retype(field, text);
    finish(field, how);
}
} // namespace Keyboard
