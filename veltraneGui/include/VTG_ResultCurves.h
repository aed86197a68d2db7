// VTG_ResultCurves: the curves that the visualisation draws from the result files of a run, for
// the probes and quantities the user chose: their names, colours, values and the y label,
// without any window. The visualisation panel hands them to a plot window.
#pragma once

#include "VTG_ResultReader.h"

#include <string>
#include <vector>

class VTG_ResultCurves {
public:
    /// What the user chose to plot of one probe, in the order of the captor list.
    struct Choice {
        unsigned long location = 0;
        unsigned long eDimension = 1;
        bool show[3] = {true, false, false};
        unsigned long blochEquations = 0;
        unsigned long rhoSize = 0;
        /// blochEquations matrices of rhoSize x rhoSize, row-major: element not 0 is plotted.
        std::vector<unsigned char> rho;
        bool isRho(unsigned long b, unsigned long k, unsigned long l) const {
            return b < blochEquations && k < rhoSize && l < rhoSize &&
                   rho[(b * rhoSize + k) * rhoSize + l] != 0;
        }
    };

    /// The translated texts that enter curve names and the y label.
    struct Words {
        std::string ex = "Ex";
        std::string ey = "Ey";
        std::string ez = "Ez";
        std::string atCaptor = "at Captor";
        std::string eFields = "E Fields";
        std::string rhoFields = "Rho Fields";
    };

    struct Curve {
        std::string name;
        std::vector<double> y;
        int red = 0;
        int green = 0;
        int blue = 0;
    };

    /// A result file whose reading stopped at a damage: its name (in the project folder) and
    /// where and why.
    struct FileDamage {
        std::string file;
        VTG_ResultReader::Damage damage;
    };

    struct Plot {
        /// The x values of every curve: the times of the run in seconds.
        std::vector<double> times;
        std::vector<Curve> curves;
        std::string yLabel;
        unsigned long fieldCurves = 0;
        /// The largest absolute field value read over every captor, -1.0 when none was read.
        double largest = -1.0;
        std::vector<FileDamage> damages;
        /// Whether the field curves can be divided by the largest value: field curves were
        /// added and a value other than zero was read.
        bool canNormalize() const { return fieldCurves > 0 && largest > 0.0; }
    };

    /// Reads "tps.res" and the field and density files of folder (ending with its separator)
    /// for the chosen quantities, in list order: per probe its field curves (Ex, Ey, Ez), then
    /// its density curves (equation, row, column). Missing files give empty values, damaged
    /// ones the values read before the damage.
    static void build(const std::string& folder, const std::vector<Choice>& captors,
                      const Words& words, Plot& plot);

    /// Colour of the field curves of the probe after kc components of earlier probes, among n.
    static void fieldColor(unsigned long kc, unsigned long n, int& red, int& green, int& blue);
    /// Colour of element (k, l) of equation b (of B, matrices of N x N) of probe i (of n).
    static void densityColor(unsigned long k, unsigned long l, unsigned long N, unsigned long b,
                             unsigned long B, unsigned long i, unsigned long n, int& red,
                             int& green, int& blue);
    static std::string fieldName(const std::string& component, const Words& words, unsigned long i);
    static std::string densityName(unsigned long b, unsigned long k, unsigned long l,
                                   const Words& words, unsigned long i);
};
