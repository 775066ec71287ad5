/*
 * Runs the form code on a simulated machine, for fuzzers that supply either damaged setup data or
 * a foreign package list. Input that the database or the table builders refuse ends the run
 * quietly, while a page number outside the finished table aborts.
 */
#pragma once

#include <cstdlib>

#include "engine/engine.h"
#include "engine/forms/special_controls.h"
#include "engine/questions/options.h"
#include "platform/result.h"
#include "tests/simulator/machine.h"

namespace vantrel::engine {

// Loads a package list beside the setup data, does to every control what showing it would, and takes the list away.
inline void ExerciseForms(SetupData data, Bytes package_list) {
  // Declared before the engine, so it is destroyed after it.
  sim::Machine machine;
  Engine engine(machine.image_handle());
  IgnoreStatus(engine.hii.LocateHiiProtocols(), "without the protocols the forms are not found, which is input too");
  engine.strings.SetCurrentLanguage("en-US");
  engine.tables.Adopt(std::move(data));

  auto& database = engine.hii.database();
  // The database gets no size, so the caller has to make sure that PackageLength fits the data.
  const auto* list = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(package_list.data());
  EFI_HII_HANDLE handle = nullptr;
  if (EFI_ERROR(database.NewPackageList(&database, list, nullptr, &handle))) return;
  if (EFI_ERROR(engine.forms.BuildFormTables()) || EFI_ERROR(engine.values.BuildVariableCache())) return;

  const size_t page_count = engine.tables.pages().size();
  for (const Page& page : engine.tables.pages()) {
    if (page.parent >= page_count) std::abort();
    for (const auto& control : page.controls) {
      // A control may lead nowhere, which kNoPage says; a parent has no such exception above.
      if (control->destination_page != kNoPage && control->destination_page >= page_count) std::abort();
      engine.conditions.EvaluateControlCondition(*control);
      GetControlOptions(engine, *control);
      // The steps below change the control they are given, and the one in the table is shared.
      Control copy = *control;
      if (FindConditionQuestion(engine, copy) && GrowControlIfr(1, copy)) GetConditionCompareValue(engine, copy);
    }
  }
  IgnoreStatus(database.RemovePackageList(&database, handle),
               "a list that the database keeps is freed with the machine");
  // Comes after the removal, so that the engine has a lost list to deal with.
  engine.forms.ApplyHiiNotifications();
}

}  // namespace vantrel::engine
