// A non-owning reference to something callable, for callbacks that do not
// outlive the call they are given to: Abseil's FunctionRef in the command;
// in a build with ALIASCLASSES_STANDARD_TABLES (no Abseil there) a small
// one of its own with the same use.
#pragma once

#if ALIASCLASSES_STANDARD_TABLES
#include <memory>
#include <type_traits>
#include <utility>
#else
#include "absl/functional/function_ref.h"
#endif

namespace aliasclasses {

#if ALIASCLASSES_STANDARD_TABLES

template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef> &&
                                              std::is_invocable_r_v<R, F&, Args...>>>
  FunctionRef(F&& f)  // converts implicitly, as a function pointer would
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
        }) {}
  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

#else

template <class Signature>
using FunctionRef = absl::FunctionRef<Signature>;

#endif

}  // namespace aliasclasses
