#pragma once
// The demo host's way into the shared screens (through the VexorDemo export;
// the ERP never calls it). runDemo builds and shows what its arguments name
// and prints what came back on standard output:
//
//   search [--dialog 5|2|XE|1] [--result N] [--field N] [--operator N]
//          [--single] [--order NAME] STATEMENT
//       a look-up in F_PesquisaGlobal5 (default), F_PesquisaGlobal2,
//       F_PesquisaGlobalXE or F_PesquisaGlobal; prints "result: VALUE"
//       (Null as \N) and, for dialog 1 after a confirmed pick,
//       "results: V1 | V2 ...". --operator defaults to "Contendo" of the
//       dialog's list; dialog 1 runs STATEMENT as written (with :WordSearch
//       unless --single).
//   error [--pending N] (MESSAGE | --sql STATEMENT)
//       records N accounting inconsistencies, then a screen handler raises a
//       database error with exactly MESSAGE (or runs STATEMENT and lets its
//       error go); the installed handler (F_Erro.Translate) takes it.
//   screen single|consult|filter5|report
//       a demo descendant of the base screen, shown modally; filter5 prints
//       its result and the edited fields; report is the demo report screen
//       over the loads (frame/demo/ReportDemo.h).
//   listing ..., export ...
//       the run-time listing of a grid and the export dialog
//       (frame/demo/ReportDemo.h).
//
// Bad arguments raise db::Error naming them.
#include <QStringList>

namespace vexor::frame {

void runDemo(const QStringList &args);

} // namespace vexor::frame
