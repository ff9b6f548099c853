// A growable vector of plain values with its own capacity and growth step,
// as the offset, join and chaining code keep their points and counts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// "Index Exception Error" in the program's message box.
void ShowIndexExceptionError();

template <typename T>
class AAV {
public:
  AAV() = default;
  virtual ~AAV() = default;

  void Reset() { Init(1, 1); }
  // A capacity or step of 0 or less counts as 1; the count becomes 0.
  void Init(int capacity, int growBy) {
    m_capacity = std::max(capacity, 1);
    m_growBy = std::max(growBy, 1);
    m_data.assign(std::size_t(m_capacity), T{});
    m_count = 0;
  }
  void Free() {
    m_data = std::vector<T>();
    m_count = m_capacity = m_growBy = 0;
  }
  // Appends, growing by the step when full; -1, and nothing stored, on a
  // vector without storage.
  virtual int Add(const T& value) {
    if (m_capacity <= 0 || m_data.empty())
      return -1;
    if (m_count == m_capacity) {
      m_capacity += m_growBy;
      m_data.resize(std::size_t(m_capacity));
    }
    m_data[std::size_t(m_count)] = value;
    return m_count++;
  }

  [[nodiscard]] bool IsValidIndex(int index) const { return index >= 0 && index < m_count; }
  [[nodiscard]] int GetCount() const { return m_count; }
  [[nodiscard]] int GetGrowBy() const { return m_growBy; }
  // The storage; null without any.
  [[nodiscard]] T* GetData() { return m_data.empty() ? nullptr : m_data.data(); }
  [[nodiscard]] T* GetData(int /*index*/) { return GetData(); }
  // A bad index is told and gives the last element (a spare value when the
  // vector is empty, so nothing outside the storage is ever touched).
  T& ElementAt(int index) {
    if (IsValidIndex(index))
      return m_data[std::size_t(index)];
    ShowIndexExceptionError();
    if (m_count > 0)
      return m_data[std::size_t(m_count - 1)];
    m_spare = T{};
    return m_spare;
  }
  [[nodiscard]] const T& ElementAt(int index) const {
    if (IsValidIndex(index))
      return m_data[std::size_t(index)];
    ShowIndexExceptionError();
    static const T kNone{};
    return m_count > 0 ? m_data[std::size_t(m_count - 1)] : kNone;
  }
  [[nodiscard]] std::size_t GetAllocatedBytes() const { return std::size_t(std::max(m_capacity, 0)) * sizeof(T); }
  // Only a vector that holds an element changes, and never past its capacity;
  // false when nothing changed.
  bool SetCount(int count) {
    if (m_count == 0 || count < 0 || count > m_capacity)
      return false;
    m_count = count;
    return true;
  }
  // A bad index is told, as ElementAt tells it, and removes nothing.
  void RemoveAt(int index) {
    if (!IsValidIndex(index)) {
      ShowIndexExceptionError();
      return;
    }
    const auto at = std::ptrdiff_t(index);
    std::copy(m_data.begin() + at + 1, m_data.begin() + m_count, m_data.begin() + at);
    --m_count;
  }

private:
  std::vector<T> m_data;
  int m_count = 0;
  int m_capacity = 0;
  int m_growBy = 0;
  T m_spare{};
};
