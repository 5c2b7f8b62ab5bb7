// The String tables of every language, for the contact sheet.
#pragma once

namespace sheet_strings {

inline const char* const k_da[] = {
#include "text/strings/da.inc"
    nullptr};
inline const char* const k_sv[] = {
#include "text/strings/sv.inc"
    nullptr};
inline const char* const k_nb[] = {
#include "text/strings/nb.inc"
    nullptr};
inline const char* const k_fi[] = {
#include "text/strings/fi.inc"
    nullptr};
inline const char* const k_is[] = {
#include "text/strings/is.inc"
    nullptr};
inline const char* const k_en[] = {
#include "text/strings/en.inc"
    nullptr};
inline const char* const k_de[] = {
#include "text/strings/de.inc"
    nullptr};
inline const char* const k_nl[] = {
#include "text/strings/nl.inc"
    nullptr};
inline const char* const k_fr[] = {
#include "text/strings/fr.inc"
    nullptr};
inline const char* const k_it[] = {
#include "text/strings/it.inc"
    nullptr};
inline const char* const k_es[] = {
#include "text/strings/es.inc"
    nullptr};
inline const char* const k_pt[] = {
#include "text/strings/pt.inc"
    nullptr};
inline const char* const k_pt_BR[] = {
#include "text/strings/pt_BR.inc"
    nullptr};
inline const char* const k_pl[] = {
#include "text/strings/pl.inc"
    nullptr};
inline const char* const k_cs[] = {
#include "text/strings/cs.inc"
    nullptr};
inline const char* const k_hu[] = {
#include "text/strings/hu.inc"
    nullptr};
inline const char* const k_ro[] = {
#include "text/strings/ro.inc"
    nullptr};
inline const char* const k_el[] = {
#include "text/strings/el.inc"
    nullptr};
inline const char* const k_tr[] = {
#include "text/strings/tr.inc"
    nullptr};
inline const char* const k_uk[] = {
#include "text/strings/uk.inc"
    nullptr};
inline const char* const k_he[] = {
#include "text/strings/he.inc"
    nullptr};
inline const char* const k_ar[] = {
#include "text/strings/ar.inc"
    nullptr};
inline const char* const k_fa[] = {
#include "text/strings/fa.inc"
    nullptr};
inline const char* const k_ur[] = {
#include "text/strings/ur.inc"
    nullptr};
inline const char* const k_hi[] = {
#include "text/strings/hi.inc"
    nullptr};
inline const char* const k_bn[] = {
#include "text/strings/bn.inc"
    nullptr};
inline const char* const k_th[] = {
#include "text/strings/th.inc"
    nullptr};
inline const char* const k_vi[] = {
#include "text/strings/vi.inc"
    nullptr};
inline const char* const k_id[] = {
#include "text/strings/id.inc"
    nullptr};
inline const char* const k_ko[] = {
#include "text/strings/ko.inc"
    nullptr};
inline const char* const k_ja[] = {
#include "text/strings/ja.inc"
    nullptr};
inline const char* const k_zh[] = {
#include "text/strings/zh.inc"
    nullptr};

inline constexpr const char* kCodes[32] = {"da", "sv", "nb", "fi", "is", "en", "de", "nl", "fr", "it", "es", "pt", "pt_BR", "pl", "cs", "hu", "ro", "el", "tr", "uk", "he", "ar", "fa", "ur", "hi", "bn", "th", "vi", "id", "ko", "ja", "zh"};
inline const char* const* const kTables[32] = {k_da, k_sv, k_nb, k_fi, k_is, k_en, k_de, k_nl, k_fr, k_it, k_es, k_pt, k_pt_BR, k_pl, k_cs, k_hu, k_ro, k_el, k_tr, k_uk, k_he, k_ar, k_fa, k_ur, k_hi, k_bn, k_th, k_vi, k_id, k_ko, k_ja, k_zh};

}  // namespace sheet_strings
