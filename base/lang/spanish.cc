// Spanish texts.
#include "base/lang/tables.h"

namespace {
// Supplies the installer's Spanish wording as pairs of key and text, which the end of the file
// binds to kSpanishTable together with their count. Keys, option spellings, file names and the
// marks %1, %2, %3, {needed} and {free} are fixed parts; only the words around them are language.
// Adjacent literals join with nothing between them, so a text split over lines carries its own
// space at the break. In IDS_DRYRUN_SUMMARY the marks stand for new, replaced and kept files in
// that order, so counts of 4, 2 and 7 belong to %1, %2 and %3.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Atrás"},
    {"IDS_WIZARD_NEXT", "&Siguiente >"},
    {"IDS_WIZARD_FINISH", "&Finalizar"},
    {"IDS_WIZARD_CANCEL", "Cancelar"},
    {"IDS_ACCEPT_CANCEL", "¿Realmente desea cancelar la instalación?"},
    {"IDS_ACCEPT_STOP", "¿Detener la instalación y deshacer lo que ya se ha copiado?"},
    {"IDS_TITLE_INSTALLER", "Instalación de la configuración"},
    {"IDS_PREPARECOPY", "Preparando la copia..."},
    {"IDS_INSTALL_ERROR", "Error de instalación"},
    {"IDS_ERROR_NOSOURCE", "No se encontró el archivo de distribución tavikv8.efd."},
    {"IDS_ERROR_NOTARGET", "No se admite la instalación de plantillas en el directorio actual."},
    {"IDS_ERROR_NOSPACE", "No hay suficiente espacio disponible en el directorio Temp."},
    {"IDS_CHOOSEDIR_FOLDER", "&Carpeta:"},
    {"IDS_CHOOSEDIR_TITLE", "Seleccionar directorio"},
    {"IDR_MAINFRAME", "Instalación de la configuración"},
    {"IDS_SETUP_EMPTYTARGET", "Especifique una ruta correcta al directorio de plantillas."},
    {"IDS_INSTALL_FINISH", "Copia finalizada..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "El archivo de distribución tavikv8.efd está dañado o no está diseñado para este programa de "
     "instalación."},
    {"IDS_DEFPRODUCT", "<Producto>"},
    {"IDS_DEFPROVIDER", "<Proveedor>"},
    {"IDS_SUCCESS_FINISH", "La configuración se instaló correctamente."},
    {"IDS_SUCCESS_OPENDESCR", "A&brir la descripción del paquete"},
    {"IDS_PROGRESS_START", "Copiando archivos..."},
    {"IDS_ERROR_FINISH",
     "Se produjo un error durante el proceso de instalación. Instalación cancelada. El directorio "
     "de plantillas no se ha modificado."},
    {"IDS_CANCEL_FINISH",
     "Instalación cancelada. El directorio de plantillas no se ha modificado."},
    {"IDS_BROWSE_SELDIR", "Directorio seleccionado:"},
    {"IDS_BROWSE_OK", "Seleccionar"},
    {"IDS_BROWSE_CANCEL", "Cancelar"},
    {"IDS_WELCOME_TITLE", "Bienvenido al programa de instalación del producto"},
    {"IDS_SETUP_EXISTEDTARGET",
     "El directorio de instalación contiene archivos que podrían modificarse durante el proceso de "
     "instalación. ¿Desea continuar?"},
    {"IDS_DESTINATION_PROMPT",
     "Especifique la ruta al directorio de plantillas. El programa de instalación instalará las "
     "plantillas y los archivos de configuración en el directorio especificado."},
    {"IDS_TEMPLATE_CATALOG", "Directorio de plantillas:"},
    {"IDS_INSTALL_ROLLBACK", "Deshaciendo los cambios..."},
    {"IDS_ERROR_NAMECHARSET",
     "Un nombre de archivo de la distribución tavikv8.efd no se puede escribir exactamente en la "
     "codificación de caracteres de la configuración regional del sistema. No se ha instalado "
     "nada. Inicie el programa de instalación con una configuración regional UTF-8."},
    {"IDS_ERROR_KITCHECKSUM",
     "El archivo de distribución tavikv8.efd está dañado: no coincide con su archivo de suma de "
     "comprobación tavikv8.efd.sha256. Vuelva a descargar la distribución."},
    {"IDS_CONSOLE_NODISPLAY",
     "No se puede abrir ninguna pantalla; la instalación continúa en el terminal."},
    {"IDS_CONSOLE_USAGE",
     "Uso: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  o: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        buscar tavikv8.efd en el directorio actual y no junto al "
     "programa\n"
     "  -S            instalar sin preguntas en el directorio propuesto o indicado\n"
     "  -L<code>      idioma de la interfaz, por ejemplo -Lde; las opciones de una "
     "letra posteriores no se leen, así que -S va antes\n"
     "  --console     instalar en el terminal en lugar de la ventana\n"
     "  --target DIR  el directorio de plantillas donde instalar\n"
     "  --kit PATH    el archivo de distribución que se instala, o el directorio que contiene "
     "tavikv8.efd\n"
     "  --help        mostrar esta ayuda\n"
     "  --version     mostrar la versión del programa\n"
     "Sin pantalla, la instalación continúa en el terminal; sin un terminal donde "
     "preguntar, hace falta -S.\n"
     "Estado de salida de una instalación en el terminal: 0 instalado (también si no "
     "se pudo escribir un archivo del lanzador), 1 fallido y deshecho, 2 no preparado "
     "(paquete, espacio, directorio, sin terminal y sin -S) o uso incorrecto, 3 "
     "cancelado, 4 hay otra instalación en curso en el directorio."},
    {"IDS_CONSOLE_ACCEPT",
     "Pulse Intro para aceptar el directorio propuesto o escriba otro (Tab completa los nombres)."},
    {"IDS_CONSOLE_YESNO", "s/n"},
    {"IDS_CONSOLE_DESCRIPTION", "Descripción del paquete:"},
    {"IDS_INSTALL_KEPTBACKUP",
     "Los archivos que no se pudieron devolver a su lugar se conservan en esta carpeta:"},
    {"IDS_INSTALL_NOTAFILE",
     "Donde el paquete instala un archivo, el directorio de plantillas contiene una carpeta o un "
     "archivo especial. Se ha dejado intacto:"},
    {"IDS_INSTALL_BUSY",
     "Hay otra instalación en curso en este directorio de plantillas. Vuelva a intentarlo cuando "
     "haya terminado."},
    {"IDS_ERROR_TEMPWRITE",
     "No se pudo descomprimir el paquete de distribución: el directorio temporal no admite "
     "escritura o no tiene suficiente espacio libre:"},
    {"IDS_RECOVERY_DONE",
     "Una instalación anterior se interrumpió. Se han deshecho los cambios que esa "
     "instalación hizo en este directorio de plantillas:"},
    {"IDS_RECOVERY_UNREADABLE",
     "No se pudo leer el registro de una instalación interrumpida; se ha dejado tal como estaba:"},
    {"IDS_RECOVERY_RUNNING",
     "Reparando una instalación interrumpida en este directorio de plantillas:"},
    {"IDS_BUTTON_YES", "&Sí"},
    {"IDS_BUTTON_NO", "&No"},
    {"IDS_BUTTON_OK", "Aceptar"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "&Directorio de plantillas:"},
    {"IDS_TEMPLATES_UPTODATE", "Las plantillas están actualizadas."},
    {"IDS_DRYRUN_SUMMARY",
     "Simulación, no se ha cambiado nada: %1 archivos nuevos, %2 archivos más "
     "antiguos se reemplazarían, %3 archivos se conservarían (igual de "
     "recientes o más)."},
    {"IDS_DRYRUN_WOULDFAIL", "Simulación, no se ha cambiado nada: la instalación fallaría."},
    {"IDS_DRYRUN_NOFOLDER",
     "Donde el paquete necesita una carpeta para este archivo, el directorio de "
     "plantillas contiene un archivo:"},
    {"IDS_DRYRUN_NOPERMISSION",
     "No hay permiso para escribir este archivo en el directorio de plantillas:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     decidir para cada archivo qué haría una instalación, sin "
     "cambiar nada\n"
     "  --list        una línea por cada archivo del paquete, con lo que se "
     "hace o se haría\n"
     "  --json        un informe para scripts en la salida estándar (véase man "
     "tavik-setup)\n"
     "Una simulación termina con el estado de salida que tendría la instalación."
     " Con --json, 5 en lugar de 0 si no se pudo escribir el informe."},
    {"IDS_UNDO_INCOMPLETE",
     "No se pudieron deshacer todos los cambios de la instalación en este directorio de "
     "plantillas. Se conserva su registro y el programa de instalación lo intentará de nuevo "
     "en su próximo inicio:"},
    {"IDS_UNDO_LEFT",
     "Otra persona cambió estas rutas después de la instalación; se han dejado tal como "
     "estaban:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Opción desconocida:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "No hay ningún terminal donde preguntar, así que no se ha instalado nada. "
     "Ejecute el instalador con -S para instalar sin preguntas en el directorio "
     "propuesto (o en el indicado con --target)."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "Las plantillas están instaladas, pero no se pudo escribir este archivo del "
     "lanzador, así que el lanzador no las encontrará:"},
    {"IDS_TEMP_SPACE", "Espacio necesario: {needed}; libre: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "No se puede crear:"},
    {"IDS_FAILURE_NOPERMISSION", "No hay permiso para escribir aquí:"},
    {"IDS_FAILURE_NOSPACE", "No queda espacio en el disco para este archivo:"},
    {"IDS_FAILURE_FILEFORFOLDER", "Hay un archivo donde se necesita un directorio:"},
    {"IDS_FAILURE_DISKERROR", "El disco informó de un error de lectura o escritura aquí:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "El archivo de suma de comprobación de la distribución es una carpeta, no un archivo. "
     "No se ha instalado nada:"},
    {"IDS_CHECKSUM_SPECIAL",
     "El archivo de suma de comprobación de la distribución es una tubería, un dispositivo o "
     "un socket, no un archivo. No se ha instalado nada:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "El archivo de suma de comprobación de la distribución no se puede leer (falta de "
     "permisos o error de lectura). No se ha instalado nada:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "El archivo de suma de comprobación de la distribución es un enlace simbólico que no "
     "lleva a ningún archivo. No se ha instalado nada:"},
    {"IDS_CHECKSUM_EMPTY",
     "El archivo de suma de comprobación de la distribución está vacío. No se ha instalado "
     "nada:"},
    {"IDS_CHECKSUM_NOTSUM",
     "El archivo de suma de comprobación de la distribución no contiene una línea de suma de "
     "comprobación SHA-256. No se ha instalado nada:"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                confiar también en esta clave pública de minisign al comprobar la firma de la distribución\n"
     "  --require-signature\n"
     "                rechazar una distribución sin firma de una clave de confianza"},
    {"IDS_SIGNATURE_BAD",
     "La distribución no coincide con su firma: la distribución o su archivo de firma se "
     "modificó después de firmarse. No se ha instalado nada:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "La distribución está firmada con una clave que no figura entre las claves de confianza. "
     "No se ha instalado nada:"},
    {"IDS_SIGNATURE_MISSING",
     "La distribución no tiene firma y el administrador exige una. No se ha instalado nada:"},
    {"IDS_SIGNATURE_NOKEYS",
     "Se exige una distribución firmada, pero no hay ninguna clave de confianza instalada, por "
     "lo que no se puede confiar en ninguna firma. No se ha instalado nada:"},
    {"IDS_SIGNATURE_NOTFILE",
     "El archivo de firma de la distribución es una carpeta, un archivo especial o un enlace "
     "que no lleva a ningún archivo, o no se puede leer. No se ha instalado nada:"},
    {"IDS_SIGNATURE_DAMAGED",
     "El archivo de firma de la distribución no es una firma de minisign completa. No se ha "
     "instalado nada:"},
    {"IDS_TRUSTEDKEY_BAD",
     "Este archivo de clave de confianza no se puede leer o no es una clave pública de "
     "minisign. No se ha instalado nada:"},
    {"IDS_WELCOME_SIGNED", "Firmado con la clave de confianza %1."},
    {"IDS_SETUP_TILDE",
     "Un directorio de plantillas solo puede empezar por ~ para indicar el directorio "
     "personal (~ o ~/...). Escriba la ruta completa en lugar de:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "No se pudo escribir el informe para scripts en la salida estándar:"},
    {"IDS_ICON_ERROR", "Error"},
    {"IDS_ICON_QUESTION", "Pregunta"},
};
}  // namespace

// Stands after the unnamed namespace closes, so that it defines the kSpanishTable declared in
// tables.h. Inside the namespace it would create a separate object of the same name, and code
// using the declared one would not link. kTexts can still be named here because members of an
// unnamed namespace are visible in the scope around it. The expansion takes the element count from
// the array itself, so a row added or removed above needs no second edit; two rows with the same
// key would both be counted, as nothing here checks for duplicates.
DEFINE_MESSAGE_TABLE(kSpanishTable, kTexts);
