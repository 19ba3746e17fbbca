/*
 * Names the HRESULT and DISPID types and the codes the automation layer raises and tests: the
 * error codes AutomationError carries, and the ids and flags that late-bound calls pass to
 * Dispatch::invoke.
 */
#pragma once

#include <cstdint>

namespace ole {

using HRESULT = std::uint32_t;
using DISPID = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_ABORT = 0x80004004;
inline constexpr HRESULT E_FAIL = 0x80004005;
inline constexpr HRESULT E_INVALIDARG = 0x80070057;
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = 0x80020003;
// Variant::omitted() and isOmitted() use this code as the marker for an optional argument that is
// left out.
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = 0x80020004;
inline constexpr HRESULT DISP_E_TYPEMISMATCH = 0x80020005;
inline constexpr HRESULT DISP_E_UNKNOWNNAME = 0x80020006;
inline constexpr HRESULT DISP_E_EXCEPTION = 0x80020009;
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = 0x8002000E;
inline constexpr HRESULT REGDB_E_CLASSNOTREG = 0x80040154;
inline constexpr HRESULT STG_E_FILEALREADYEXISTS = 0x80030050;  // "not a compound file"
inline constexpr HRESULT STG_E_DOCFILECORRUPT = 0x80030109;
inline constexpr HRESULT STG_E_INVALIDHEADER = 0x800300FB;
inline constexpr HRESULT OLE_E_BLANK = 0x80040007;  // no object in the container
inline constexpr HRESULT E_CONTAINER = 0x8004000F;  // the container stream is not one

inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

// Each flag is one bit, so flags can be combined, as getObject asks for a method or a property-get
// in one call.
inline constexpr std::uint16_t DISPATCH_METHOD = 0x1;
inline constexpr std::uint16_t DISPATCH_PROPERTYGET = 0x2;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUT = 0x4;

}  // namespace ole
