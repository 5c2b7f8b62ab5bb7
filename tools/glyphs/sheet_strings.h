// The String tables of every language whose file is in the tree, for the
// contact sheet; a language without its file has a null table.
#pragma once

namespace sheet_strings {

#if __has_include("text/strings/da.inc")
inline const char* const k_da[] = {
#include "text/strings/da.inc"
    nullptr};
#define SHEET_DA k_da
#else
#define SHEET_DA nullptr
#endif
#if __has_include("text/strings/sv.inc")
inline const char* const k_sv[] = {
#include "text/strings/sv.inc"
    nullptr};
#define SHEET_SV k_sv
#else
#define SHEET_SV nullptr
#endif
#if __has_include("text/strings/nb.inc")
inline const char* const k_nb[] = {
#include "text/strings/nb.inc"
    nullptr};
#define SHEET_NB k_nb
#else
#define SHEET_NB nullptr
#endif
#if __has_include("text/strings/fi.inc")
inline const char* const k_fi[] = {
#include "text/strings/fi.inc"
    nullptr};
#define SHEET_FI k_fi
#else
#define SHEET_FI nullptr
#endif
#if __has_include("text/strings/is.inc")
inline const char* const k_is[] = {
#include "text/strings/is.inc"
    nullptr};
#define SHEET_IS k_is
#else
#define SHEET_IS nullptr
#endif
#if __has_include("text/strings/en.inc")
inline const char* const k_en[] = {
#include "text/strings/en.inc"
    nullptr};
#define SHEET_EN k_en
#else
#define SHEET_EN nullptr
#endif
#if __has_include("text/strings/de.inc")
inline const char* const k_de[] = {
#include "text/strings/de.inc"
    nullptr};
#define SHEET_DE k_de
#else
#define SHEET_DE nullptr
#endif
#if __has_include("text/strings/nl.inc")
inline const char* const k_nl[] = {
#include "text/strings/nl.inc"
    nullptr};
#define SHEET_NL k_nl
#else
#define SHEET_NL nullptr
#endif
#if __has_include("text/strings/fr.inc")
inline const char* const k_fr[] = {
#include "text/strings/fr.inc"
    nullptr};
#define SHEET_FR k_fr
#else
#define SHEET_FR nullptr
#endif
#if __has_include("text/strings/it.inc")
inline const char* const k_it[] = {
#include "text/strings/it.inc"
    nullptr};
#define SHEET_IT k_it
#else
#define SHEET_IT nullptr
#endif
#if __has_include("text/strings/es.inc")
inline const char* const k_es[] = {
#include "text/strings/es.inc"
    nullptr};
#define SHEET_ES k_es
#else
#define SHEET_ES nullptr
#endif
#if __has_include("text/strings/pt.inc")
inline const char* const k_pt[] = {
#include "text/strings/pt.inc"
    nullptr};
#define SHEET_PT k_pt
#else
#define SHEET_PT nullptr
#endif
#if __has_include("text/strings/pt_BR.inc")
inline const char* const k_pt_BR[] = {
#include "text/strings/pt_BR.inc"
    nullptr};
#define SHEET_PT_BR k_pt_BR
#else
#define SHEET_PT_BR nullptr
#endif
#if __has_include("text/strings/pl.inc")
inline const char* const k_pl[] = {
#include "text/strings/pl.inc"
    nullptr};
#define SHEET_PL k_pl
#else
#define SHEET_PL nullptr
#endif
#if __has_include("text/strings/cs.inc")
inline const char* const k_cs[] = {
#include "text/strings/cs.inc"
    nullptr};
#define SHEET_CS k_cs
#else
#define SHEET_CS nullptr
#endif
#if __has_include("text/strings/hu.inc")
inline const char* const k_hu[] = {
#include "text/strings/hu.inc"
    nullptr};
#define SHEET_HU k_hu
#else
#define SHEET_HU nullptr
#endif
#if __has_include("text/strings/ro.inc")
inline const char* const k_ro[] = {
#include "text/strings/ro.inc"
    nullptr};
#define SHEET_RO k_ro
#else
#define SHEET_RO nullptr
#endif
#if __has_include("text/strings/el.inc")
inline const char* const k_el[] = {
#include "text/strings/el.inc"
    nullptr};
#define SHEET_EL k_el
#else
#define SHEET_EL nullptr
#endif
#if __has_include("text/strings/tr.inc")
inline const char* const k_tr[] = {
#include "text/strings/tr.inc"
    nullptr};
#define SHEET_TR k_tr
#else
#define SHEET_TR nullptr
#endif
#if __has_include("text/strings/uk.inc")
inline const char* const k_uk[] = {
#include "text/strings/uk.inc"
    nullptr};
#define SHEET_UK k_uk
#else
#define SHEET_UK nullptr
#endif
#if __has_include("text/strings/he.inc")
inline const char* const k_he[] = {
#include "text/strings/he.inc"
    nullptr};
#define SHEET_HE k_he
#else
#define SHEET_HE nullptr
#endif
#if __has_include("text/strings/ar.inc")
inline const char* const k_ar[] = {
#include "text/strings/ar.inc"
    nullptr};
#define SHEET_AR k_ar
#else
#define SHEET_AR nullptr
#endif
#if __has_include("text/strings/fa.inc")
inline const char* const k_fa[] = {
#include "text/strings/fa.inc"
    nullptr};
#define SHEET_FA k_fa
#else
#define SHEET_FA nullptr
#endif
#if __has_include("text/strings/ur.inc")
inline const char* const k_ur[] = {
#include "text/strings/ur.inc"
    nullptr};
#define SHEET_UR k_ur
#else
#define SHEET_UR nullptr
#endif
#if __has_include("text/strings/hi.inc")
inline const char* const k_hi[] = {
#include "text/strings/hi.inc"
    nullptr};
#define SHEET_HI k_hi
#else
#define SHEET_HI nullptr
#endif
#if __has_include("text/strings/bn.inc")
inline const char* const k_bn[] = {
#include "text/strings/bn.inc"
    nullptr};
#define SHEET_BN k_bn
#else
#define SHEET_BN nullptr
#endif
#if __has_include("text/strings/th.inc")
inline const char* const k_th[] = {
#include "text/strings/th.inc"
    nullptr};
#define SHEET_TH k_th
#else
#define SHEET_TH nullptr
#endif
#if __has_include("text/strings/vi.inc")
inline const char* const k_vi[] = {
#include "text/strings/vi.inc"
    nullptr};
#define SHEET_VI k_vi
#else
#define SHEET_VI nullptr
#endif
#if __has_include("text/strings/id.inc")
inline const char* const k_id[] = {
#include "text/strings/id.inc"
    nullptr};
#define SHEET_ID k_id
#else
#define SHEET_ID nullptr
#endif
#if __has_include("text/strings/ko.inc")
inline const char* const k_ko[] = {
#include "text/strings/ko.inc"
    nullptr};
#define SHEET_KO k_ko
#else
#define SHEET_KO nullptr
#endif
#if __has_include("text/strings/ja.inc")
inline const char* const k_ja[] = {
#include "text/strings/ja.inc"
    nullptr};
#define SHEET_JA k_ja
#else
#define SHEET_JA nullptr
#endif
#if __has_include("text/strings/zh.inc")
inline const char* const k_zh[] = {
#include "text/strings/zh.inc"
    nullptr};
#define SHEET_ZH k_zh
#else
#define SHEET_ZH nullptr
#endif

inline constexpr const char* kCodes[32] = {"da", "sv", "nb", "fi", "is", "en", "de", "nl", "fr", "it", "es", "pt", "pt_BR", "pl", "cs", "hu", "ro", "el", "tr", "uk", "he", "ar", "fa", "ur", "hi", "bn", "th", "vi", "id", "ko", "ja", "zh"};
inline const char* const* const kTables[32] = {SHEET_DA, SHEET_SV, SHEET_NB, SHEET_FI, SHEET_IS, SHEET_EN, SHEET_DE, SHEET_NL, SHEET_FR, SHEET_IT, SHEET_ES, SHEET_PT, SHEET_PT_BR, SHEET_PL, SHEET_CS, SHEET_HU, SHEET_RO, SHEET_EL, SHEET_TR, SHEET_UK, SHEET_HE, SHEET_AR, SHEET_FA, SHEET_UR, SHEET_HI, SHEET_BN, SHEET_TH, SHEET_VI, SHEET_ID, SHEET_KO, SHEET_JA, SHEET_ZH};

}  // namespace sheet_strings
