// SmallVector<T, N>, a vector that keeps up to N elements inside itself and
// moves them to the heap only past that: most drawing entities have two or
// three vertices, and a heap block per entity doubled their memory.
// Elements must be trivially copyable (points, numbers).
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
  [[nodiscard]] static constexpr size_type inline_capacity() noexcept { return N; }

  [[nodiscard]] size_type size() const noexcept { return m_size; }
  [[nodiscard]] size_type capacity() const noexcept { return m_capacity; }
  [[nodiscard]] bool empty() const noexcept { return m_size == 0; }
  [[nodiscard]] static constexpr size_type max_size() noexcept { return UINT32_MAX; }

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
    if (count > m_capacity)
      Grow(count);
  }
  void push_back(const T& value) {
    if (m_size == m_capacity) {
      const T copy = value;  // value may live in this vector
      Grow(size_type(m_capacity) * 2);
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
      if (count > m_capacity)
        Grow(std::max(count, size_type(m_capacity) * 2));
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
  void Release() noexcept {
    if (!IsInline())
      ::operator delete(m_store.heap);
    m_capacity = N;
  }
  // Leaves other empty and inline.
  void TakeFrom(SmallVector& other) noexcept {
    m_size = other.m_size;
    m_capacity = other.m_capacity;
    if (other.IsInline())
      std::memcpy(static_cast<void*>(m_store.local), other.m_store.local, m_size * sizeof(T));
    else
      m_store.heap = other.m_store.heap;
    other.m_size = 0;
    other.m_capacity = N;
  }

  std::uint32_t m_size = 0;
  std::uint32_t m_capacity = N;
  union Store {
    Store() {}
    T local[N];
    T* heap;
  } m_store;
};
