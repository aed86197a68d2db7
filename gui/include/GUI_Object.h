// GUI_Object: the base of every framework object. It holds the process-wide translation
// dictionary and font description, converts texts to and from the toolkit, and is the one seam
// through which every modal dialog of the program runs.
#pragma once

#include "COM_Object.h"

#include <functional>
#include <string>
#include <vector>

class DICO_Dictionary;
class QDialog;
class QFont;
class QObject;
class QString;
class QWidget;

class GUI_Object : public virtual COM_Object {
public:
    /// The dictionary's word for key in the current language; key itself when there is none.
    static std::string translate(const std::string& key);
    static void setLang(unsigned char lang);
    static unsigned char getLang();
    /// Remembers file and reloads the dictionary's words from it; returns the file name.
    static std::string setDictionaryFile(const std::string& file);
    static std::string getDictionaryFile() { return mDictionaryFile; }
    /// The process-wide dictionary, made in French from the built-in file on first use and
    /// never freed.
    static DICO_Dictionary& getDictionary();

    static void setFontName(const std::string& font) { mFontName = font; }
    static std::string getFontName() { return mFontName; }

    /// The font rule: parses the font description into font; false, leaving font as it was,
    /// when the description is empty or cannot be read.
    static bool readFont(QFont& font);
    /// The font rule on a widget, starting from the widget's own font: the widget takes the
    /// font only when the description is read.
    static bool applyFont(QWidget& widget);
    /// The font rule starting from the toolkit's default font (message boxes, file dialogs).
    static bool applyDefaultFont(QWidget& widget);

    /// Program text to toolkit text: UTF-8, each byte that is not part of a valid UTF-8
    /// sequence being read as Latin-1.
    static QString toQString(const std::string& text);
    /// Toolkit text to program text, as UTF-8.
    static std::string toTString(const QString& text);
    /// File and folder names go through the toolkit's file-name encoding, never translated.
    static QString toQFileName(const std::string& name);
    static std::string toTFileName(const QString& name);
    /// label without its first '&'; letter, when given, receives the character that followed
    /// that '&', empty when label has no '&' or ends with it. Later '&' stay.
    static QString removeFirstAmpersand(const QString& label, QString* letter = nullptr);

    /// Runs a modal dialog and returns its result code. Tests install an answerer, which gets
    /// the dialog instead of the user and leaves the answer in it; the dialog is not executed.
    using DialogAnswerer = std::function<void(QDialog&)>;
    static int execDialog(QDialog& dialog);
    /// An empty answerer gives the real modal loop back.
    static void setDialogAnswerer(DialogAnswerer answerer);

    /// Takes over one reference that the caller holds on object and releases it once the event
    /// loop is back, so that a widget never frees itself inside its own event handler.
    static void releaseLater(COM_Object& object);
    /// Releases at once every reference handed to releaseLater and not yet released.
    static void releasePending();
    /// Drops a reference that referrer took to keep object alive across a call that may let go
    /// of it: at once, unless nothing but that reference keeps object any more, which then goes
    /// once the event loop is back.
    static void releasePin(GUI_Object& object, const COM_Object* referrer);

    /// Called by every framework widget and layout before the toolkit destroys it: each counted
    /// object found below it in the toolkit's object tree is taken out of that tree, so that the
    /// toolkit never deletes a counted object; its owners still hold it and free it themselves.
    static void detachCountedChildren(QObject& dying);

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

protected:
    GUI_Object() { setType("GUI_Object"); }
    ~GUI_Object() override = default;

private:
    static DICO_Dictionary* mDictionary;
    static std::string mDictionaryFile;
    static std::string mFontName;
    static DialogAnswerer mDialogAnswerer;
    static std::vector<COM_Object*> mPendingReleases;
};
