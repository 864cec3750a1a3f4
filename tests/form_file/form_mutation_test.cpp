// Damaged form text and form files, made by random edits of good ones: both readers either
// read them or raise their own fault, and what they read writes back stably.
#include "form_file/form_binary_reader.h"
#include "form_file/form_conversion.h"
#include "form_file/form_errors.h"
#include "form_file/form_file_writer.h"
#include "form_file/form_stream.h"
#include "form_file/form_text_reader.h"
#include "form_file/form_text_writer.h"
#include "form_test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace oriel {
namespace {

// One to four edits: a byte changed, bytes cut out, a piece copied elsewhere, the end cut off.
std::string Mutated(std::string bytes, std::mt19937& random) {
    const auto at = [&] { return bytes.empty() ? 0 : random() % bytes.size(); };
    for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
        switch (random() % 4) {
        case 0:
            if (!bytes.empty())
                bytes[at()] = static_cast<char>(random() % 4 ? random() % 16 : random());
            break;
        case 1: {
            const std::size_t from = at();
            bytes.erase(from, 1 + random() % 8);
            break;
        }
        case 2: {
            const std::string piece = bytes.substr(at(), 1 + random() % 16);
            bytes.insert(at(), piece);
            break;
        }
        case 3:
            bytes.resize(at());
            break;
        }
    }
    return bytes;
}

void CheckBinary(const std::string& file) {
    FormComponent form;
    try {
        form = ReadFormFile(file);
    } catch (const EFormFileError&) {
        return;
    }
    // (as a bare stream: a class name read with a zero byte in it gives no readable header)
    const std::string stream = FormStream(form);
    EXPECT_EQ(FormStream(ReadFormFile(stream)), stream);
    try {
        FormText(form);
    } catch (const EFormError&) { // a floating-point value that is not a number
    }
}

void CheckText(const std::string& text) {
    FormComponent form;
    try {
        form = ReadFormText(text);
    } catch (const EFormSyntaxError&) {
        return;
    }
    EXPECT_EQ(ReadFormText(FormText(form)), form) << text;
    EXPECT_EQ(ReadFormFile(FormFileImage(form)), form) << text;
}

TEST(FormMutation, DamagedInputIsReadOrRefusedNeverMisread) {
    std::mt19937 random(1030);
    for (const char* fixture : {"canonical.txt", "loose.txt", "splash.txt"}) {
        const std::string text = form_test::ReadFixture(fixture);
        const std::string file = FormFileImage(ReadFormText(text));
        for (int i = 0; i < 1500; ++i) {
            CheckText(Mutated(text, random));
            CheckBinary(Mutated(file, random));
        }
    }
}

// The later containers: what is read writes back as the same stream, and its text reads back.
void CheckLaterBinary(const std::string& file) {
    FormComponent form;
    try {
        form = ReadFormFile(file);
    } catch (const EFormFileError&) {
        return;
    }
    const std::string stream = FormStream(form, FormGeneration::Later);
    EXPECT_EQ(FormStream(ReadFormFile(stream), FormGeneration::Later), stream);
    std::string text;
    try {
        text = FormText(form, FormGeneration::Later);
    } catch (const EFormError&) { // a floating-point value that is not a number
        return;
    }
    EXPECT_NO_THROW(ReadFormText(text, FormGeneration::Later)) << text;
}

void CheckLaterText(const std::string& text) {
    FormComponent form;
    try {
        form = ReadFormText(text, FormGeneration::Later);
    } catch (const EFormSyntaxError&) {
        return;
    }
    EXPECT_EQ(ReadFormText(FormText(form, FormGeneration::Later), FormGeneration::Later), form)
        << text;
    EXPECT_EQ(ReadFormFile(FormStream(form, FormGeneration::Later)), form) << text;
}

TEST(FormMutation, DamagedLaterFormsAreReadOrRefusedNeverMisread) {
    std::mt19937 random(1995);
    for (const char* fixture : {"later/collection.txt", "later/inherited.txt",
                                "later/wide_string.txt", "later/integers64.txt"}) {
        const std::string text = form_test::ReadFixture(fixture);
        for (const FormContainer container : {FormContainer::Resource32, FormContainer::Stream}) {
            const std::string file = ConvertForm(text, container);
            for (int i = 0; i < 500; ++i) {
                CheckLaterText(Mutated(text, random));
                CheckLaterBinary(Mutated(file, random));
            }
        }
    }
}

} // namespace
} // namespace oriel
