/*
 * Wraps dlopen and dlsym so that a library is either fully bound or not kept.
 */
#include "engine/platform/shared_library.h"

#include <dlfcn.h>

namespace hl {

bool SharedLibrary::Open(const char* soname, const char* what, std::string& error) {
  what_ = what;
  missing_.clear();
  // RTLD_NOW resolves the library's own symbols here, so an unmet dependency fails the load
  // instead of a later call.
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle_) return true;
  const char* why = dlerror();
  error = "the " + what_ + " library cannot be loaded (" + (why ? why : "not found") + ")";
  return false;
}

void* SharedLibrary::Find(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

bool SharedLibrary::Complete(std::string& error) {
  if (!handle_) return false;
  if (missing_.empty()) return true;
  dlclose(handle_);
  handle_ = nullptr;
  error = "the " + what_ + " library lacks " + missing_;
  return false;
}

}  // namespace hl
