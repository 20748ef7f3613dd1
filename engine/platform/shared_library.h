#pragma once
// SharedLibrary: a system library mapped at run time (dlopen), for libraries only some runs need.
// Open it, Bind each function, then Complete: a library that lacks one is unmapped again and
// the error names the first function missing.
#include <string>

namespace hl {

class SharedLibrary {
 public:
  // Maps `soname` (the library's own name, never a development symlink); false with `error`
  // saying that the `what` library cannot be loaded, and why.
  bool Open(const char* soname, const char* what, std::string& error);
  template <typename Fn>
  void Bind(const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(Find(name));
    if (!fn && missing_.empty()) missing_ = name;
  }
  // True when every Bind found its function; otherwise unmaps the library and says which one
  // it lacks. A library that completes stays mapped for the rest of the process.
  bool Complete(std::string& error);

 private:
  void* Find(const char* name) const;
  void* handle_ = nullptr;
  std::string what_, missing_;
};

}  // namespace hl
