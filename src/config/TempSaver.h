// Borrowing a setting for one scope: a saver keeps the setting's value when made and
// writes it back when told to and again when destroyed, exceptions included.
#pragma once

#include <memory>

namespace CTemp {

class SaverBase {
public:
  SaverBase() = default;
  virtual ~SaverBase() = default;
  SaverBase(const SaverBase&) = delete;
  SaverBase& operator=(const SaverBase&) = delete;

  // Writes the kept value back; the saver stays valid and may restore again.
  virtual void Restore() = 0;
};

template <class T>
class Saver final : public SaverBase {
public:
  explicit Saver(T* setting) : m_setting(setting), m_saved(*setting) {}
  ~Saver() override { Restore(); }

  void Restore() override { *m_setting = m_saved; }

private:
  T* m_setting;  // not owned
  T m_saved;
};

// A heap saver of an int setting, released by DeleteSaver or by the holder's end.
class SaveInt {
public:
  explicit SaveInt(int* setting) : m_saver(std::make_unique<Saver<int>>(setting)) {}
  [[nodiscard]] SaverBase* Get() const { return m_saver.get(); }

private:
  friend void DeleteSaver(SaveInt& holder);
  std::unique_ptr<SaverBase> m_saver;
};

// Restores through the held saver and deletes it; nothing for an emptied holder.
inline void DeleteSaver(SaveInt& holder) {
  if (holder.m_saver) {
    holder.m_saver->Restore();
    holder.m_saver.reset();
  }
}

}  // namespace CTemp
