/*
 * Turns a caught exception into the sentence the user sees and the technical details.
 * DescribeError rethrows the pointer and chooses by type. An Error whose code has a sentence in
 * the table gets that sentence, with the code and its own text moved to the details. Any other
 * Error is shown by its own message. Memory exhaustion, other standard exceptions and throws of
 * unknown type get fixed sentences.
 */
#include "platform/forms/ErrorReport.h"

#include <cstdint>
#include <new>

#include "platform/errors/Error.h"
#include "platform/ole/Hresult.h"

namespace forms {
namespace {

struct Sentence {
    std::uint32_t code;
    const char* text;
};

constexpr const char* kDamagedDocument = "Документ программы повреждён, и показать его нельзя.";
constexpr const char* kMisunderstood = "Текстовый процессор не выполнил команду программы.";
constexpr const char* kDamagedProgram = "Программа повреждена: её окна или данные не читаются. Переустановите её.";

// Codes that share a sentence point at one constant. sentenceFor scans in order and returns the
// first match, or null when the code is absent.
constexpr Sentence kSentences[] = {
    {ole::STG_E_FILEALREADYEXISTS, kDamagedDocument},
    {ole::STG_E_INVALIDHEADER, kDamagedDocument},
    {ole::STG_E_DOCFILECORRUPT, kDamagedDocument},
    {ole::E_CONTAINER, kDamagedDocument},
    {ole::REGDB_E_CLASSNOTREG, "Не найден текстовый процессор, который показывает документ."},
    {ole::DISP_E_UNKNOWNNAME, kMisunderstood},
    {ole::DISP_E_MEMBERNOTFOUND, kMisunderstood},
    {ole::DISP_E_TYPEMISMATCH, kMisunderstood},
    {ole::DISP_E_BADPARAMCOUNT, kMisunderstood},
    {ole::DISP_E_PARAMNOTFOUND, kMisunderstood},
    {moravel::errc::FormResource, kDamagedProgram},
    {moravel::errc::Binding, kDamagedProgram},
    {moravel::errc::Resource, kDamagedProgram},
    {moravel::errc::Stream, kDamagedProgram},
};

const char* sentenceFor(std::uint32_t code) {
    for (const Sentence& sentence : kSentences)
        if (sentence.code == code)
            return sentence.text;
    return nullptr;
}

QString joined(const QString& first, const std::string& second) {
    // An empty second part returns the first unchanged; an empty first part returns the second
    // alone, with no leading line break.
    if (second.empty())
        return first;
    return first.isEmpty() ? QString::fromStdString(second)
                           : first + QLatin1Char('\n') + QString::fromStdString(second);
}

}  // namespace

ErrorReport DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const moravel::Error& e) {
        if (const char* sentence = sentenceFor(e.code()))
            return {QString::fromUtf8(sentence),
                    joined(QStringLiteral("Код 0x%1: ").arg(e.code(), 8, 16, QLatin1Char('0')) + e.what(), e.detail())};
        return {QString::fromUtf8(e.what()), QString::fromStdString(e.detail())};
    } catch (const std::bad_alloc& e) {
        return {QStringLiteral("Не хватило памяти. Закройте другие программы и попробуйте снова."),
                QString::fromUtf8(e.what())};
    } catch (const std::exception& e) {
        return {QStringLiteral("Внутренняя ошибка программы."), QString::fromUtf8(e.what())};
    } catch (...) {
        return {QStringLiteral("Внутренняя ошибка программы."), QStringLiteral("an exception of unknown type")};
    }
}

}  // namespace forms
