// GUI_Object: the process-wide dictionary and font, the text conversions between the program's
// UTF-8 strings and the toolkit's, the modal-dialog seam and the teardown guard.
#include "GUI_Object.h"

#include "DICO_Dictionary.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QLayout>
#include <QMainWindow>
#include <QString>
#include <QToolBar>
#include <QWidget>

#ifndef VELTRANE_DATA_ROOT
// State sits in static members, so the dictionary, font description, dialog answerer and pending
// releases are common to the whole process. Translation goes through getDictionary, which builds
// and loads the dictionary on the first call. When dropping a reference could start a teardown,
// releasePin passes the object to releaseLater, and releasePending drops it later from the event
// loop. Destructors of Qt-based objects call detachCountedChildren first, because Qt deletes the
// children of a dying parent whatever their reference count says.
#define VELTRANE_DATA_ROOT "data"
#endif

DICO_Dictionary* GUI_Object::mDictionary = nullptr;
std::string GUI_Object::mDictionaryFile = VELTRANE_DATA_ROOT "/linguist/dictionary.xml";
std::string GUI_Object::mFontName;
GUI_Object::DialogAnswerer GUI_Object::mDialogAnswerer;
std::vector<COM_Object*> GUI_Object::mPendingReleases;

DICO_Dictionary& GUI_Object::getDictionary() {
    // Made on first use rather than by this unit's static initialiser: loading parses XML with
    // tables of other units whose static initialisation may not have run yet.
    if (mDictionary == nullptr) {
        mDictionary = DICO_Dictionary::New(DICO_Dictionary::LANG_FR);
        mDictionary->load(mDictionaryFile);
    }
    return *mDictionary;
}

std::string GUI_Object::translate(const std::string& key) {
    return getDictionary().translate(key);
}

void GUI_Object::setLang(unsigned char lang) {
    getDictionary().setLang(lang);
}

unsigned char GUI_Object::getLang() {
    return getDictionary().getLang();
}

// The made flag is read before getDictionary runs: a dictionary made by that call has already
// loaded the new file, while an older one needs the explicit load. Without the flag the first use
// would parse the file twice.
std::string GUI_Object::setDictionaryFile(const std::string& file) {
    const bool made = mDictionary != nullptr;
    mDictionaryFile = file;
    DICO_Dictionary& dictionary = getDictionary();
    if (made)
        dictionary.load(mDictionaryFile);
    return mDictionaryFile;
}

// Parses into a copy, so the caller's font stays untouched when no font name is set or the
// description can't be parsed. Both cases return false, and the two apply methods then leave the
// widget alone.
bool GUI_Object::readFont(QFont& font) {
    if (mFontName.empty())
        return false;
    QFont parsed = font;
    if (!parsed.fromString(QString::fromUtf8(mFontName.data(), qsizetype(mFontName.size()))))
        return false;
    font = parsed;
    return true;
}

bool GUI_Object::applyFont(QWidget& widget) {
    QFont font = widget.font();
    if (!readFont(font))
        return false;
    widget.setFont(font);
    return true;
}

// Starts from the application's default font, where applyFont starts from the font the widget
// already has.
bool GUI_Object::applyDefaultFont(QWidget& widget) {
    QFont font;
    if (!readFont(font))
        return false;
    widget.setFont(font);
    return true;
}

namespace {
// Length of the valid UTF-8 sequence that starts at text[i], or 0 when the bytes there are not
// one (stray continuation byte, truncated sequence, overlong form, surrogate, beyond U+10FFFF).
std::size_t utf8SequenceLength(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    // The lead byte gives the length and the first payload bits, and minimum is the smallest code
    // point that needs that length. For C3 A9 the lead leaves 3, the continuation byte adds 0x29,
    // and the code becomes 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 has the right bit pattern but decodes to 0, below
    // 0x80.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

// Decodes sequence by sequence, so one bad byte costs only itself and the valid text around it
// survives. A lone E9 followed by "t" looks like a three-byte lead, fails the continuation test
// and is taken as U+00E9; decoding resumes at the "t".
QString GUI_Object::toQString(const std::string& text) {
    QString result;
    result.reserve(qsizetype(text.size()));
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            result.append(QChar(static_cast<unsigned char>(text[i]))); // Latin-1
            ++i;
        } else {
            result.append(QString::fromUtf8(text.data() + i, qsizetype(length)));
            i += length;
        }
    }
    return result;
}

std::string GUI_Object::toTString(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

QString GUI_Object::toQFileName(const std::string& name) {
    return QFile::decodeName(QByteArray(name.data(), qsizetype(name.size())));
}

std::string GUI_Object::toTFileName(const QString& name) {
    const QByteArray bytes = QFile::encodeName(name);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// The character that followed the ampersand sits at the same index once the ampersand is gone:
// "&File" gives "File" and the letter "F". A trailing ampersand, or none, gives an empty letter.
QString GUI_Object::removeFirstAmpersand(const QString& label, QString* letter) {
    QString text = label;
    const qsizetype p = text.indexOf(QLatin1Char('&'));
    if (p >= 0)
        text.remove(p, 1);
    if (letter != nullptr)
        *letter = p >= 0 && p < text.size() ? text.mid(p, 1) : QString();
    return text;
}

int GUI_Object::execDialog(QDialog& dialog) {
    if (mDialogAnswerer) {
        // The answerer may install another one (a dialog that opens a dialog); keep a copy.
        const DialogAnswerer answerer = mDialogAnswerer;
        answerer(dialog);
        // With an answerer no modal loop runs, so the outcome is whatever result the answerer left
        // in the dialog.
        return dialog.result();
    }
    return dialog.exec();
}

void GUI_Object::setDialogAnswerer(DialogAnswerer answerer) {
    mDialogAnswerer = std::move(answerer);
}

// Only the first entry of a batch posts the queued call; later ones join the list it will empty.
// Without an application object nothing is posted, and the entry waits until releasePending is
// called.
void GUI_Object::releaseLater(COM_Object& object) {
    mPendingReleases.push_back(&object);
    if (mPendingReleases.size() == 1 && QCoreApplication::instance() != nullptr)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { releasePending(); }, Qt::QueuedConnection);
}

void GUI_Object::releasePending() {
    // A release may free a window whose teardown hands over further references.
    while (!mPendingReleases.empty()) {
        // The list is swapped out before the loop because Delete may call releaseLater, and a push
        // into the vector being walked would invalidate its iterators. New entries land in the
        // emptied list and are taken by the next round.
        std::vector<COM_Object*> pending;
        pending.swap(mPendingReleases);
        for (COM_Object* object : pending)
            object->Delete();
    }
}

// Compares the count left after this release with the number of linked objects. With 3 references
// and 2 links, 2 <= 2 holds and the release is deferred; with 4 references, 3 <= 2 fails and the
// reference is dropped at once.
void GUI_Object::releasePin(GUI_Object& object, const COM_Object* referrer) {
    if (static_cast<unsigned long>(object.getReferenceCount() - 1) <=
        object.getInverseAgregatedObjectsCount())
        releaseLater(object);
    else
        object.subReference(referrer);
}

namespace {
void detach(QObject& child) {
    QObject* parent = child.parent();
    if (auto* layout = qobject_cast<QLayout*>(&child)) {
        if (auto* parentLayout = qobject_cast<QLayout*>(parent))
            parentLayout->removeItem(layout);
        // Taking the item out of the parent layout does not end QObject ownership, so the parent
        // is cleared as well.
        layout->setParent(nullptr);
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(&child)) {
        if (auto* window = qobject_cast<QMainWindow*>(parent)) {
            // A main window deletes what it has been given as central widget or menu bar.
            if (window->centralWidget() == widget)
                window->takeCentralWidget();
            if (auto* bar = qobject_cast<QToolBar*>(widget))
                window->removeToolBar(bar);
        }
        widget->setParent(nullptr);
        return;
    }
    child.setParent(nullptr);
}
} // namespace

// Walks down through uncounted children, since a counted object may sit inside a plain frame. A
// counted child is cut loose with its subtree intact, so the walk stops there.
void GUI_Object::detachCountedChildren(QObject& dying) {
    // A copy of the list, because detaching a child changes the parent's own list during the loop.
    const QObjectList children = dying.children();
    for (QObject* child : children) {
        if (child == nullptr)
            continue;
        if (dynamic_cast<COM_Object*>(child) != nullptr)
            detach(*child);
        else
            detachCountedChildren(*child);
    }
}
