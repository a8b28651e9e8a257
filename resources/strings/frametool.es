# Textos del programa de marcos (español)
101	Acerca &de QPXFrame...
103	QPXFrame
108	La impresora conectada no es una «Orvo QPX-R70»\no no está esperando datos.\n\nCompruebe que hay una «Orvo QPX-R70» conectada al ordenador\ny que está en espera, y vuelva a intentarlo.\n\n
109	Si el error persiste después de comprobarlo,\napague y vuelva a encender la impresora, revise el cable y vuelva a intentarlo.\nSi otro programa usa el puerto paralelo (por ejemplo, una cola de impresión), espere a que termine.\n
110	Se ha producido un error al comunicarse con la impresora.\n\nCompruebe lo siguiente y vuelva a intentarlo.\n
111	- ¿Está encendida la impresora?\n- ¿Está la impresora bien conectada al puerto paralelo?\n- ¿Está imprimiendo la impresora?\n- ¿Hay un cartucho de cinta en la impresora?\n\n
112	Si el error persiste después de comprobarlo,\napague y vuelva a encender la impresora, revise el cable y vuelva a intentarlo.\nSi otro programa usa el puerto paralelo (por ejemplo, una cola de impresión), espere a que termine.\n
113	La transferencia de marcos no se puede usar en los equipos NEC PC-9801/9821.
10000	Acerca de QPXFrame
10001	QPXFrame versión %1
10002	OK
10200	QPXFrame - Sustituir los marcos de la impresora
10201	Ordenador
10202	Grupo:
10203	Impresora (QPX-R70)
10204	&Actualizar
10205	&Sustituir
10206	Sa&lir
10207	Marco %1
10208	%1 (copia guardada)
14200	Transfiriendo
14201	Transfiriendo los datos.
14202	Transfiriendo los datos (%1/%2).
14203	%1 % transferido...
14204	100% transferido
14205	Cancelar
14206	La transferencia ha terminado.
14207	Datos:
14208	Marcos:
20001	No se puede cargar la imagen.
20002	No se pudo obtener la información de la imagen.\nEsta imagen no se puede transferir.
20003	No se pudieron obtener los colores de la imagen.\nEsta imagen no se puede transferir.
20004	No se pudo crear la imagen para la transferencia.\nSe cancela la transferencia.
20005	No se pudo comprimir correctamente la imagen.
20006	La imagen es demasiado compleja para comprimirla en 64 KB o menos.
20010	No tiene permiso para usar el puerto paralelo %1.\n\nPida al administrador del ordenador que añada su cuenta «%3» al grupo «%2» (por ejemplo: sudo adduser %3 %2).\nDespués cierre la sesión, vuelva a iniciarla e inténtelo de nuevo.
20100	No se pudo leer el archivo de configuración %1. Se ha conservado como %2 y el programa se inicia con la configuración predeterminada.
20101	No se puede guardar la configuración en %1. Los cambios de configuración solo se conservan hasta que se cierre el programa.
