// SmallVector<T, N>, a vector that keeps up to N elements inside itself and
// moves them to the heap only past that: most drawing entities have two or
// three vertices, and a heap block per entity doubled their memory.
// Elements must be trivially copyable (points, numbers). A vector may also be
// given a buffer it does not own (UseBuffer): objects made in one block keep
// their elements there, and the vector leaves it once it needs more room.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

template <class T, std::size_t N>
class SmallVector {
  static_assert(N > 0, "SmallVector keeps at least one element inline");
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "SmallVector copies its elements as bytes");

public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;

  SmallVector() noexcept {}
  SmallVector(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
  explicit SmallVector(const std::vector<T>& values) { assign(values.begin(), values.end()); }
  SmallVector(const SmallVector& other) { assign(other.begin(), other.end()); }
  SmallVector(SmallVector&& other) noexcept { TakeFrom(other); }
  ~SmallVector() { Release(); }

  SmallVector& operator=(const SmallVector& other) {
    if (this != &other)
      assign(other.begin(), other.end());
    return *this;
  }
  SmallVector& operator=(SmallVector&& other) noexcept {
    if (this != &other) {
      Release();
      TakeFrom(other);
    }
    return *this;
  }
  SmallVector& operator=(const std::vector<T>& values) {
    assign(values.begin(), values.end());
    return *this;
  }
  SmallVector& operator=(std::initializer_list<T> values) {
    assign(values.begin(), values.end());
    return *this;
  }

  // A copy as a standard vector, for the callers that keep or pass one.
  explicit operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

  template <class It>
  void assign(It first, It last) {
    const size_type count = size_type(std::distance(first, last));
    clear();
    reserve(count);
    std::copy(first, last, data());
    m_size = std::uint32_t(count);
  }

  [[nodiscard]] bool IsInline() const noexcept { return m_capacity == N; }
  // The elements sit in a buffer given by UseBuffer.
  [[nodiscard]] bool IsBorrowed() const noexcept { return (m_capacity & kBorrowed) != 0; }
  [[nodiscard]] static constexpr size_type inline_capacity() noexcept { return N; }

  [[nodiscard]] size_type size() const noexcept { return m_size; }
  [[nodiscard]] size_type capacity() const noexcept { return Capacity(); }
  [[nodiscard]] bool empty() const noexcept { return m_size == 0; }
  [[nodiscard]] static constexpr size_type max_size() noexcept { return kBorrowed - 1; }

  // Keeps the elements in buffer (capacity elements, outliving this vector or
  // its next growth) instead of the heap; the vector must be empty and
  // inline. The buffer is never freed by the vector.
  void UseBuffer(T* buffer, size_type capacity) noexcept {
    m_store.heap = buffer;
    m_capacity = std::uint32_t(capacity) | kBorrowed;
  }

  T* data() noexcept { return IsInline() ? m_store.local : m_store.heap; }
  const T* data() const noexcept { return IsInline() ? m_store.local : m_store.heap; }
  iterator begin() noexcept { return data(); }
  iterator end() noexcept { return data() + m_size; }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + m_size; }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }

  T& operator[](size_type i) noexcept { return data()[i]; }
  const T& operator[](size_type i) const noexcept { return data()[i]; }
  T& at(size_type i) {
    if (i >= m_size)
      throw std::out_of_range("SmallVector::at");
    return data()[i];
  }
  const T& at(size_type i) const { return const_cast<SmallVector*>(this)->at(i); }
  T& front() noexcept { return data()[0]; }
  const T& front() const noexcept { return data()[0]; }
  T& back() noexcept { return data()[m_size - 1]; }
  const T& back() const noexcept { return data()[m_size - 1]; }

  void reserve(size_type count) {
    if (count > Capacity())
      Grow(count);
  }
  void push_back(const T& value) {
    if (m_size == Capacity()) {
      const T copy = value;  // value may live in this vector
      Grow(Capacity() * 2);
      data()[m_size++] = copy;
      return;
    }
    data()[m_size++] = value;
  }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    push_back(T(std::forward<Args>(args)...));
    return back();
  }
  void pop_back() noexcept { --m_size; }
  // New elements are value-initialised.
  void resize(size_type count) { resize(count, T()); }
  void resize(size_type count, const T& value) {
    if (count > m_size) {
      const T copy = value;
      if (count > Capacity())
        Grow(std::max(count, Capacity() * 2));
      std::fill(data() + m_size, data() + count, copy);
    }
    m_size = std::uint32_t(count);
  }
  void clear() noexcept { m_size = 0; }
  // Back to the inline buffer when the elements fit it.
  void shrink_to_fit() {
    if (IsInline() || m_size > N)
      return;
    T* heap = m_store.heap;
    std::memcpy(static_cast<void*>(m_store.local), heap, m_size * sizeof(T));
    if (!IsBorrowed())
      ::operator delete(heap);
    m_capacity = N;
  }
  iterator erase(const_iterator first, const_iterator last) {
    T* from = begin() + (first - begin());
    const difference_type removed = last - first;
    std::copy(from + removed, end(), from);
    m_size -= std::uint32_t(removed);
    return from;
  }
  iterator erase(const_iterator at) { return erase(at, at + 1); }
  iterator insert(const_iterator at, const T& value) {
    const difference_type index = at - begin();
    push_back(value);
    std::rotate(begin() + index, end() - 1, end());
    return begin() + index;
  }

  friend bool operator==(const SmallVector& a, const SmallVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const SmallVector& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

private:
  void Grow(size_type count) {
    if (count > max_size())
      throw std::length_error("SmallVector");
    count = std::max<size_type>(count, N + 1);
    T* heap = static_cast<T*>(::operator new(count * sizeof(T)));
    if (m_size)
      std::memcpy(static_cast<void*>(heap), data(), m_size * sizeof(T));
    Release();
    m_store.heap = heap;
    m_capacity = std::uint32_t(count);
  }
  [[nodiscard]] size_type Capacity() const noexcept { return m_capacity & ~kBorrowed; }
  void Release() noexcept {
    if (!IsInline() && !IsBorrowed())
      ::operator delete(m_store.heap);
    m_capacity = N;
  }
  // Leaves other empty and inline. A borrowed buffer stays with its owner:
  // its elements are copied (a heap block only past the inline room).
  void TakeFrom(SmallVector& other) noexcept {
    if (other.IsBorrowed()) {
      m_size = 0;
      m_capacity = N;
      if (other.m_size > N) {
        m_store.heap = static_cast<T*>(::operator new(other.m_size * sizeof(T)));
        m_capacity = other.m_size;
      }
      std::memcpy(static_cast<void*>(data()), other.m_store.heap, other.m_size * sizeof(T));
      m_size = other.m_size;
      other.m_size = 0;
      return;
    }
    m_size = other.m_size;
    m_capacity = other.m_capacity;
    if (other.IsInline())
      std::memcpy(static_cast<void*>(m_store.local), other.m_store.local, m_size * sizeof(T));
    else
      m_store.heap = other.m_store.heap;
    other.m_size = 0;
    other.m_capacity = N;
  }

  static constexpr std::uint32_t kBorrowed = 0x80000000u;

  std::uint32_t m_size = 0;
  // The room, with kBorrowed set for a buffer given by UseBuffer.
  std::uint32_t m_capacity = N;
  union Store {
    Store() {}
    T local[N];
    T* heap;
  } m_store;
};
