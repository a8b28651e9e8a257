# Textos de la aplicación y del documento (español).
128	Kolaju\n\nKolaju\nDocumento de Kolaju (*.KJU)\n.KJU\nKolaju.Document\nDocumento de Kolaju
133	Versión %1
57344	Kolaju
61440	Abrir
61441	Guardar como
61442	Todos los archivos (*.*)
61443	Sin título
61444	Guardar una copia
61455	Kolaju
61469	Ya existe un marco con este nombre.\n¿Desea reemplazarlo?
61470	Guardar marco - Reemplazar
61471	Elegir una plantilla
61472	Elegir una imagen
61473	Transparente
61474	Imprimir
61475	Guardar
61476	Elegir una plantilla
61484	Mapa de bits de Windows (*.bmp) |*.bmp| Imagen JPEG (*.jpg)|*.jpg|
61485	Exportar
61487	No se puede crear la carpeta.
61501	Archivo de imagen (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.jpe;*.jpeg;*.pmp;*.gif|
61510	No se puede guardar el marco %1. Puede que el disco esté lleno: libere espacio y vuelva a intentarlo.
61524	Elija una imagen.
61697	No se pudo abrir el documento.
61698	No se pudo guardar el documento.
61699	¿Guardar los cambios de %1?
3116	Las plantillas no se pueden sobrescribir. Guarde su documento en una carpeta propia.
# El programa sin ventanas (línea de órdenes y resúmenes).
3100	Uso: kolaju [ARCHIVO]\n     kolaju /p ARCHIVO\n     kolaju /pt ARCHIVO IMPRESORA CONTROLADOR PUERTO\n     kolaju --help | --version\n\nSin ARCHIVO se crea un documento nuevo; con ARCHIVO se abre el documento o la imagen.\n/p y /pt imprimen ARCHIVO en la impresora del documento y terminan.
3101	Kolaju %1
3102	La ventana principal aún no existe; el documento contiene:
3104	kolaju: argumento inesperado: %1
3105	kolaju: no se puede abrir %1
3106	Documento: %1
3107	Hoja: %1
3108	Espacios: %1
3109	Objetos: %1
3110	Pasos: %1
3111	Ningún paso es el actual (el primer paso pasa a ser el actual cuando se abre la ventana).
3113	completado
3114	La ventana principal aún no existe; se creó un documento de pegatinas nuevo sin ella:
3115	La impresión no está disponible en esta versión.
3140	Imagen PNG (*.png)|*.png|Documento PDF (*.pdf)|*.pdf|
3141	Resolución:
3142	Tamaño de la hoja (un píxel por unidad)
3143	Pantalla (96 ppp)
3144	300 ppp
3145	600 ppp
3190	No se pudo leer el archivo de configuración %1. Se ha conservado como %2 y el programa se inicia con la configuración predeterminada.
3191	No se puede guardar la configuración en %1. Los cambios de configuración solo se conservan hasta que se cierre el programa.
3192	Estos archivos de imagen ya no se pueden leer (se han movido, eliminado o cambiado después de colocarlos):\n%1\nSus fotos se han dibujado a partir de copias más pequeñas guardadas en memoria y pueden verse toscas. Vuelva a colocarlas para obtener la calidad completa.
61540	El marco se ha guardado como %1. Puede elegirlo en el panel de marcos de cualquier documento.
