# The composition program's windows (Spanish).
57345	Listo
61463	$UElija qué quiere crear
61488	Escriba el nombre del grupo nuevo
61489	Ya existe un grupo con ese nombre.
61490	El nombre contiene caracteres que un nombre de grupo no admite (" * / : < > ? \\ |).
61491	Si todo está bien, haga clic en [Aceptar]
61492	El documento contiene un paso que este programa no reconoce (%1).\nCompruebe si el archivo está dañado.
61516	No se ha elegido ninguna imagen
108	Haga clic para ir al paso
1009	Ir al paso siguiente
1010	Volver al paso anterior
1011	Volver al primer paso
1075	Desplazar la guía de pasos a la izquierda
1076	Desplazar la guía de pasos a la derecha
57600	Crear un documento nuevo\nNuevo
57601	Abrir un documento existente\nAbrir
57603	Guardar el documento\nGuardar
57604	Guardar el documento con otro nombre\nGuardar como
32837	Guardar la hoja como archivo de imagen\nGuardar como imagen
57607	Imprimir el documento\nImprimir
57606	Cambiar la impresora y las opciones de impresión\nConfigurar impresora
57616	Abrir este documento
57665	Salir de la aplicación; pregunta si desea guardar los documentos\nSalir
57643	Deshacer la última acción\nDeshacer
13330	No hay nada que deshacer
13331	No hay nada que rehacer
57644	Rehacer la acción deshecha\nRehacer
1002	Ir al paso siguiente\nPaso siguiente
1001	Volver al paso anterior\nPaso anterior
32790	Volver al primer paso\nPrimer paso
59392	Mostrar u ocultar la barra de herramientas\nBarra de herramientas
59393	Mostrar u ocultar la barra de estado\nBarra de estado
32796	Mostrar u ocultar la guía de pasos\nGuía de pasos
32802	Mostrar el diálogo de inicio al crear un documento\nDiálogo de inicio
32780	Mostrar la hoja al 400 %\n400%
32781	Mostrar la hoja al 200 %\n200%
32782	Mostrar la hoja al 150 %\n150%
32783	Mostrar la hoja a tamaño real\n100%
32784	Mostrar la hoja al 75 %\n75%
32785	Mostrar la hoja al 66 %\n66%
32786	Mostrar la hoja al 50 %\n50%
32787	Mostrar la hoja al 25 %\n25%
32838	Ajustar la hoja a la ventana\nAjustar a la ventana
32827	Ampliar la imagen\nAmpliar
32832	Reducir la imagen\nReducir
32804	Importar la imagen de vídeo memorizada en la impresora\nImportar imagen de vídeo
32805	Sustituir los marcos guardados en la impresora\nSustituir marcos
32841	Reservar la impresión en el disquete de la cámara\nReservar impresión
32842	Copiar imágenes desde la TPR-VX500\nTPR-VX500
32807	Cambiar la configuración de la caché de miniaturas\nCaché de miniaturas
32799	Mostrar los temas de ayuda\nTemas de ayuda
57664	Mostrar la versión del programa y el copyright\nAcerca de
10000	Acerca de Kolaju
10001	Kolaju: pegatinas de fotos, tarjetas, calendarios y etiquetas
10002	Copyright (C) the Kolaju developers. Para las impresoras de vídeo en color QPX-R70 y QPX-R80.
12801	&Archivo
12802	&Edición
12803	&Ver
12804	&Zoom
12805	&Herramientas
12806	Ay&uda
12807	Archivos recientes
12810	&Nuevo
12811	A&brir...
12812	&Guardar
12813	Guardar &como...
12814	Guardar como &imagen...
12815	Im&primir...
12816	Con&figurar impresora...
12817	&Salir
12820	&Deshacer
12821	&Rehacer
12822	Paso &siguiente
12823	Paso &anterior
12824	&Primer paso
12830	Barra de &herramientas
12831	&Guía de pasos
12832	Barra de &estado
12833	Mostrar el diálogo de &inicio
12834	&Ajustar a la ventana
12840	&Importar imagen de vídeo de la impresora...
12841	&Sustituir marcos de la impresora...
12842	&Reservar impresión...
12843	Copiar archivos desde la &TPR-VX500...
12844	&Caché de miniaturas...
12850	&Temas de ayuda
12851	&Acerca de Kolaju...
12890	Aceptar
12891	Cancelar
12892	&Sí
12893	&No
12894	Ayuda de Kolaju
12895	Kolaju le guía paso a paso.\n\n1. En el diálogo de inicio elija qué quiere crear.\n2. Elija una plantilla en el panel de la izquierda.\n3. Siga los pasos de la guía de abajo: el panel de la izquierda cambia el objeto del paso actual y la hoja de la derecha muestra el resultado.\n4. Haga clic en Siguiente para avanzar, en Atrás para volver o directamente en un paso.\n\nDeshacer y Rehacer (Ctrl+Z, Ctrl+Y) deshacen y rehacen los últimos ocho cambios.
13300	Kolaju
13301	Crear pegatinas
13302	Crear un calendario
13303	Crear una tarjeta
13304	Crear una foto dividida
13305	Imprimir una foto
13306	Crear un marco
13307	Importar los datos de la impresora
13308	Cambiar los marcos de la impresora
13309	Salir de la aplicación
13310	No volver a mostrar este diálogo.
13311	Crear etiquetas
13320	Imprimir
13321	Opciones
13322	No se pudo iniciar el programa %1.\nNo está instalado o no se encuentra en la ruta de búsqueda.
13323	Abrir un documento…
13324	Documentos recientes
14600	Guardar marco
14601	&Grupo:
14602	&Nombre:
14603	Grupo n&uevo...
14604	Marcos del grupo:
20200	Grupo de marcos nuevo
20201	&Nombre del grupo nuevo:
# Stand-in panel
99001	Este panel todavía no forma parte de esta versión de Kolaju. El paso se puede elegir igualmente y la hoja muestra el objeto.
99002	&Rótulo del espacio vacío:
9901	Rótulo del espacio vacío
# Command line
3120	kolaju --export DOCUMENTO SALIDA [--dpi screen|sheet|N]\n    escribe la hoja de DOCUMENTO en SALIDA (.bmp, .jpg, .png o .pdf) sin abrir ninguna ventana;\n    --dpi: a resolución de pantalla (96 ppp), un píxel por unidad de hoja (sheet, predeterminado) o N puntos por pulgada de la hoja impresa (300, 600).
14605	Mis marcos
