#pragma once
// The module's C interface: what the host resolves with dlsym in
// libvexormodule.so and how it calls it. Plain C, so the host needs nothing
// of the module's C++ types.
//
// Calling convention
//   - Every export returns a VexorResult. VEXOR_OK: done. VEXOR_FAILED: an
//     error was raised inside the export (a database error, a refused
//     handle, ...); its text is in VexorLastError(). VEXOR_ABORTED: the
//     silent abort ended the call after the module showed its own message
//     (a print procedure with nothing to print); the host shows nothing.
//     No C++ exception ever leaves an export.
//   - VexorLastError() gives, in UTF-8, the error text of the last export
//     called on the calling thread that failed, or "" when that export
//     succeeded or aborted. The text stays valid until the next export call
//     on that thread. It never holds a password.
//   - The module makes its load-time objects when it is loaded into a
//     process that already has its QApplication, else at the first export
//     (and again at the first export after LibExit); without a QApplication
//     every export but LibExit fails.
//
// Exports
//   DBSync(unused, handle, unused)  hands the host's open connection to the
//       module: `handle` is vexor::db::Connection::Handle() of a connection
//       registered in the process's data-layer session; anything else is
//       refused (VEXOR_FAILED, "Invalid database handle").
//   LibExit()  frees the module's load-time objects; call it last.
//   VexorPrintExports(&rows, &count)  the print-export table: each print
//       export's name and the kind of host screen whose variable it takes
//       (VexorHostScreen). The rows are static; the call needs no QApplication
//       and never fails. A host calls by name only the exports listed here.
//   Print exports (ex_impressao_..., ex_Impressao...): one argument, the
//       address of the host's variable that holds its certificate-inspection
//       screen (TF_CertificadoInspecao ** / TF_CertificadoInspecaoAvulsa **).
//   Ex_F_Proforma(unused, modal) opens the proforma list (modal: 0 or 1).
//   VexorDemo(argc, argv)  the demo host's entry, never called by the ERP:
//       builds and shows the demo screen or dialog that argv names (argv[0]
//       the demo: "search", "error", "screen"; frame/demo/Demo.h and
//       proforma/NotifyDemo.h) and prints
//       what it returned on standard output.
//   VexorBoletoFieldMap(list, index, out) reads one entry of the boleto
//       field map the module builds at load: list 1 to 5 (CamposTitulo,
//       CamposImpressao, CamposCedente, CamposConta, CamposConvenio), index
//       from 0. A list or index out of range, a list not built (the module
//       unloading) or a null `out` is refused with VEXOR_FAILED; nothing is
//       read past a list. The texts in `out` are UTF-8 and stay valid until
//       the next call of this export on the calling thread. Read-only.
#ifdef __cplusplus
extern "C" {
#endif

#define VEXOR_EXPORT __attribute__((visibility("default")))

typedef enum VexorResult {
    VEXOR_OK = 0,
    VEXOR_FAILED = 1,
    VEXOR_ABORTED = 2
} VexorResult;

/* The host screens a print export can take (the variable it is handed). */
typedef enum VexorHostScreen {
    VEXOR_SCREEN_CERTIFICADO_INSPECAO = 1,        /* TF_CertificadoInspecao **        */
    VEXOR_SCREEN_CERTIFICADO_INSPECAO_AVULSA = 2  /* TF_CertificadoInspecaoAvulsa ** */
} VexorHostScreen;

typedef struct VexorPrintExportRow {
    const char *name; /* the export's exact name */
    int hostScreen;   /* a VexorHostScreen */
} VexorPrintExportRow;

typedef int (*VexorDBSyncFn)(void *unused1, void *handle, void *unused3);
typedef int (*VexorLibExitFn)(void);
typedef int (*VexorPrintFn)(void *screenVariable);
typedef int (*VexorProformaFn)(void *unused, int modal);
typedef const char *(*VexorLastErrorFn)(void);
typedef int (*VexorDemoFn)(int argc, const char *const *argv);
typedef int (*VexorPrintExportsFn)(const VexorPrintExportRow **rows, int *count);

#define VEXOR_BOLETO_FIELD_LISTS 5

typedef struct VexorBoletoField {
    const char *list;     /* the list's name, "CamposTitulo" ... */
    int listSize;         /* entries in that list */
    const char *key;      /* the entry's key */
    const char *column;   /* NomeColunaDataSet; "" where none is mapped */
    const char *jsonName; /* NomeColunaAPI; "" where the key is the JSON name */
    int kind;             /* TJSONTipoCampo ordinal, 0 tpString ... 6 tpMoney */
    const char *kindName; /* "tpString" ... */
} VexorBoletoField;

typedef int (*VexorBoletoFieldMapFn)(int list, int index, VexorBoletoField *out);

VEXOR_EXPORT int DBSync(void *unused1, void *handle, void *unused3);
VEXOR_EXPORT int LibExit(void);
VEXOR_EXPORT const char *VexorLastError(void);
VEXOR_EXPORT int Ex_F_Proforma(void *unused, int modal);
VEXOR_EXPORT int VexorDemo(int argc, const char *const *argv);
VEXOR_EXPORT int VexorBoletoFieldMap(int list, int index, VexorBoletoField *out);
VEXOR_EXPORT int VexorPrintExports(const VexorPrintExportRow **rows, int *count);

#ifdef __cplusplus
}
#endif
