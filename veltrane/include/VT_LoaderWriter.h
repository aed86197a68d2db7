// VT_LoaderWriter: the engine's entry point for the model parameter file (save and load of a
// problem through the engine's class factory) and for the older keyword input files.
#pragma once

#include "MM_Parser.h"
#include "VT_Object.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class VT_Problem;

class VT_LoaderWriter : public VT_Object {
public:
    /// A new loader-writer without a problem; the caller holds its one reference.
    static VT_LoaderWriter* New() { return new VT_LoaderWriter(); }

    /// One-way counted link to the problem saved, or filled or created by a load.
    void setProblem(VT_Problem& problem);
    void setProblem(VT_Problem* problem);
    void resetProblem();
    VT_Problem* getProblem() const { return mProblem; }

    /// Writes the held problem's document to the file. False when no problem is held or the
    /// file cannot be written (a line on standard output; an existing file is left as it was).
    bool save(const std::string& absoluteFileName);
    /// With a problem held: fills it from the document when the document's root was saved
    /// from the problem's class, and leaves it unchanged otherwise. Without a problem: the
    /// problem that the document describes becomes the held problem, when its root is one.
    /// A document that does not read whole is not loaded at all. Tells how far it was read.
    MM_Parser::Reading load(const std::string& absoluteFileName);

    /// The characters of name followed by a terminating zero, in a new array that the caller
    /// owns.
    static std::unique_ptr<char[]> stringToCharArray(const std::string& name);

    /// Largest keyword or matrix file read, in bytes: the matrices of the largest level count
    /// written out in full fit many times over. A larger file is refused whole.
    static constexpr std::uint64_t MAX_KEYWORD_FILE_SIZE = std::uint64_t(256) << 20;

    // The older keyword input format: a keyword file "vt1.dat" and a matrix file.
    /// Builds a one-dimensional problem from the files path + "vt1.dat" and the matrix file
    /// that its settings name ("vt2.dat", or "vt2p.dat", "vt2c.dat", "vt2e.dat" for the split
    /// method by relaxation type), and holds it. False when either file could not be read:
    /// without "vt1.dat" the problem is a new one with its defaults.
    bool create1DMaxwellProblem(const std::string& path);
    /// Reads a keyword file and holds a new problem made from it: settings that the file
    /// leaves out keep the new problem's values (and the class-wide atomic data theirs). False,
    /// with a line and nothing changed, when the file cannot be opened.
    bool readFile(const std::string& filename);
    /// Reads a matrix file of n levels (level frequencies, initial density, one dipole matrix
    /// per field component, relaxation rates, transverse rate, equilibrium populations) into
    /// the held problem's frequency classes and the class-wide atomic data; values missing at
    /// its end are 0, with a line. False, with a line and nothing changed, without a problem,
    /// for more levels than VT_Bloch accepts, or when the file cannot be opened.
    bool readMatrix(unsigned long n, const std::string& filename, unsigned char method,
                    unsigned char type);
    /// The next record "&key attribute=value ... /" of a keyword file: its key, its attributes
    /// and their values (in record order, both lists cleared first) and its comment (the rest
    /// of the line after the record); false at the end of the file, and, with a line, when the
    /// file ends inside a record.
    bool readLine(std::istream& f, std::string& key, std::vector<std::string>& attributes,
                  std::vector<std::string>& values, std::string& comment);

protected:
    VT_LoaderWriter() { setType("VT_LoaderWriter"); }
    ~VT_LoaderWriter() override;

    VT_Problem* mProblem = nullptr;
};
