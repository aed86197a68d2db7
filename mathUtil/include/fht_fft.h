// fht_fft: the complex fast Fourier transform on separate real and imaginary arrays that
// MATH_FFT calls, provided here on top of FFTW.
#pragma once

/// In place, unnormalised discrete Fourier transform of length N = 2^ldn in natural order:
/// (fr[k], fi[k]) becomes the sum over j of (fr[j] + i fi[j]) exp(s 2 pi i j k / N), with
/// the sign s = +1 when is > 0 and s = -1 otherwise. A length that cannot be planned or held
/// in memory leaves the arrays unchanged and prints a line on standard output.
/// Plans are made once per length and sign and kept for the process; not thread-safe.
void fht_fft(double* fr, double* fi, unsigned long ldn, int is);
