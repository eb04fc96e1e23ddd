// Shared fixture and message-pack helpers for the catalogue's tests: a clean run per
// test (an empty model controller, no key list, the default run-time service hooks, so
// a test may install fakes through catalogueServices()), a key list made from what the
// models under test would write, and model records packed to bytes and read back as a
// model file would be.
#pragma once

#include "catalogue/VqCatalogueServices.h"
#include "model/VqMessagePack.h"
#include "model/VqModel.h"
#include "model/VqModelController.h"

#include "CleanRun.h"
#include "PackedRecord.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace catalogue_test {

inline VqModelController& controller()
{
    return *VqModelController::sharedInstance();
}

// Installs a key list holding every name the models write, plus `extraNames`, at
// indices far from the reserved ones.
void installKeysFor(std::initializer_list<const VqModel*> models, std::vector<std::string> extraNames = {});

// The model's attributes record, as an attributes file holds it.
PackedRecord packed(const VqModel& model);

// The packed bytes of one attribute's record.
std::string attributeBytes(const VqBaseAttribute& attribute);

std::vector<std::string> attributeNames(const VqModel& model);

using CatalogueTest = CleanRunTest;

} // namespace catalogue_test
