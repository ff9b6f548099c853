// Syndromes, the error locator (Berlekamp-Massey), its roots (Chien) and the
// error values (Forney) for the R2007 container's two Reed-Solomon codes.
#include "formats/dwg/container/R2007ReedSolomon.h"

#include <array>

namespace dwg::container {

namespace {

constexpr int kCodeBytes = 255;

struct GaloisField {
  std::array<quint8, 512> exp{};
  std::array<int, 256> log{};

  explicit GaloisField(int polynomial) {
    int x = 1;
    for (int i = 0; i < 255; ++i) {
      exp[size_t(i)] = quint8(x);
      log[size_t(x)] = i;
      x <<= 1;
      if (x & 0x100)
        x ^= polynomial;
    }
    for (int i = 255; i < 512; ++i)
      exp[size_t(i)] = exp[size_t(i - 255)];
  }
  [[nodiscard]] quint8 Mul(quint8 a, quint8 b) const {
    return (a == 0 || b == 0) ? 0 : exp[size_t(log[a] + log[b])];
  }
  [[nodiscard]] quint8 Div(quint8 a, quint8 b) const {
    return a == 0 ? 0 : exp[size_t(log[a] + 255 - log[b])];
  }
  [[nodiscard]] quint8 Power(int n) const { return exp[size_t(((n % 255) + 255) % 255)]; }
};

const GaloisField& FieldOf(R2007Code code) {
  static const GaloisField kSystemField(0x169);
  static const GaloisField kDataField(0x11D);
  return code == R2007Code::kSystem ? kSystemField : kDataField;
}

// The codeword as a polynomial, its first byte the highest power, at x.
quint8 Evaluate(const GaloisField& field, const quint8* codeword, quint8 x) {
  quint8 sum = 0;
  for (int i = 0; i < kCodeBytes; ++i)
    sum = quint8(field.Mul(sum, x) ^ codeword[i]);
  return sum;
}

}  // namespace

int CorrectReedSolomonBlock(quint8* codeword, R2007Code code) {
  const GaloisField& field = FieldOf(code);
  const int first = DataBytesOf(code);  // the code's first root is alpha to this power
  const int parity = kCodeBytes - first;
  std::array<quint8, 16> syndromes{};
  bool clean = true;
  for (int i = 0; i < parity; ++i) {
    syndromes[size_t(i)] = Evaluate(field, codeword, field.Power(first + i));
    clean = clean && syndromes[size_t(i)] == 0;
  }
  if (clean)
    return 0;

  // Berlekamp-Massey: the shortest locator whose recurrence gives the syndromes.
  std::array<quint8, 17> locator{1};
  std::array<quint8, 17> previous{1};
  int length = 0;
  int shift = 1;
  quint8 lastDiscrepancy = 1;
  for (int n = 0; n < parity; ++n) {
    quint8 discrepancy = syndromes[size_t(n)];
    for (int i = 1; i <= length; ++i)
      discrepancy ^= field.Mul(locator[size_t(i)], syndromes[size_t(n - i)]);
    if (discrepancy == 0) {
      ++shift;
      continue;
    }
    const quint8 scale = field.Div(discrepancy, lastDiscrepancy);
    std::array<quint8, 17> next = locator;
    for (int i = 0; i + shift <= parity; ++i)
      next[size_t(i + shift)] ^= field.Mul(scale, previous[size_t(i)]);
    if (2 * length <= n) {
      previous = locator;
      length = n + 1 - length;
      lastDiscrepancy = discrepancy;
      shift = 1;
    } else {
      ++shift;
    }
    locator = next;
  }
  if (2 * length > parity)
    return -1;

  // The error evaluator: syndromes times locator, cut to the parity's degree.
  std::array<quint8, 16> evaluator{};
  for (int i = 0; i < parity; ++i)
    for (int j = 0; j <= i && j <= length; ++j)
      evaluator[size_t(i)] ^= field.Mul(locator[size_t(j)], syndromes[size_t(i - j)]);

  // Chien: byte j of the codeword is the power 254 - j; an error there makes
  // the locator vanish at that power's inverse. Forney gives its value.
  int found = 0;
  for (int j = 0; j < kCodeBytes; ++j) {
    const int power = kCodeBytes - 1 - j;
    const quint8 inverse = field.Power(-power);
    quint8 value = 0;
    for (int i = length; i >= 0; --i)
      value = quint8(field.Mul(value, inverse) ^ locator[size_t(i)]);
    if (value != 0)
      continue;
    quint8 omega = 0;
    for (int i = parity - 1; i >= 0; --i)
      omega = quint8(field.Mul(omega, inverse) ^ evaluator[size_t(i)]);
    // The formal derivative keeps the odd powers.
    quint8 derivative = 0;
    for (int i = 1; i <= length; i += 2)
      derivative ^= field.Mul(locator[size_t(i)], field.Power(-power * (i - 1)));
    if (derivative == 0)
      return -1;
    const quint8 magnitude = field.Mul(field.Power(power * (1 - first)), field.Div(omega, derivative));
    codeword[j] ^= magnitude;
    ++found;
  }
  if (found != length)
    return -1;
  for (int i = 0; i < parity; ++i)
    if (Evaluate(field, codeword, field.Power(first + i)) != 0)
      return -1;
  return found;
}

}  // namespace dwg::container
